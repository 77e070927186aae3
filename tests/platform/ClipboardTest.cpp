/*
 * Checks that text stays in process until a backend takes over.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

using Platform::Clipboard;

TEST(ClipboardTest, KeepsTextInProcessUntilABackendIsInstalled) {
    Clipboard::SetText("device-123");
    EXPECT_EQ(Clipboard::GetText(), "device-123");

    std::string system;
    Clipboard::SetBackend({[&](const std::string& text) { system = text; }, [&] { return system + "!"; }});
    Clipboard::SetText("hello");
    EXPECT_EQ(system, "hello");
    EXPECT_EQ(Clipboard::GetText(), "hello!");

    // Text set through the backend did not replace the in-process text, which returns unchanged.
    Clipboard::SetBackend({});
    EXPECT_EQ(Clipboard::GetText(), "device-123");
}
