#pragma once

#include "framework/ui/FeatureManifest.h"

#include <functional>
#include <initializer_list>

namespace Engine::Testing {

// Registers the templates a test opens, before it opens them, as the game does before its start-up. The
// game registers each template once, from the manifest of the feature that owns it, and never when it is
// found missing: a test that opens a screen or popup without the start-up registers it here, by the
// feature's manifest where the test's library reaches it, or else by the registration that manifest runs.
class TestTemplates {
public:
    // One source of templates: a feature's manifest, or one registration a manifest runs.
    class Source {
    public:
        Source(void (*registration)()) : registerTemplates_(registration) {}
        Source(const Quorvanel::Common::FeatureManifest& feature)
            : registerTemplates_(feature.registerTemplates) {}

        void Register() const {
            if (registerTemplates_)
                registerTemplates_();
        }

    private:
        std::function<void()> registerTemplates_;
    };

    // Registers the sources in order; a later source replaces a template of the same path.
    static void Register(std::initializer_list<Source> sources) {
        for (const Source& source : sources)
            source.Register();
    }
};

} // namespace Engine::Testing
