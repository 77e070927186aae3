/*
 * Checks that a reset runs each registered function once, newest first, and keeps the
 * registrations for the next reset.
 */
#include "engine/core/ServiceResets.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// Plain function pointers cannot capture, so the reset functions share this static string.
std::string& Trace() {
    static std::string trace;
    return trace;
}

void ResetStore() { Trace() += "store "; }
void ResetAds() { Trace() += "ads "; }

TEST(ServiceResetsTest, ResetsEachRegisteredServiceOnceLastRegisteredFirst) {
    ServiceResets::Register(&ResetStore);
    ServiceResets::Register(&ResetAds);
    // A repeat must not move the service: store still resets after ads.
    ServiceResets::Register(&ResetStore);
    Trace().clear();
    ServiceResets::ResetAll();
    EXPECT_NE(Trace().find("ads store "), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("store "), Trace().rfind("store ")) << "registered twice, reset once: " << Trace();

    Trace().clear();
    ServiceResets::ResetAll();
    EXPECT_NE(Trace().find("ads store "), std::string::npos) << "registrations stay: " << Trace();
}

} // namespace
} // namespace Engine
