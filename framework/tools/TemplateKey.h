#pragma once

#include <iosfwd>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// The name of a template the code opens (a screen, a popup, a view), declared once as the constant of the
// type it builds: `static inline const Common::TemplateKey TEMPLATE_PATH{"RateUsPopup"};`. A declared key
// lists itself, as a seam does, so the start-up check fails on a key that no manifest registers, and a name
// read from data can be checked against the declared keys before anything opens it.
//
// A key is listed when its constant is initialised, before main runs in every program that uses it; no
// other static's initialiser reads a key. It converts to the text forms the open calls take.
class TemplateKey {
public:
    // One declaration: the key's text and where the constant stands ("game/debug/DebugPopup.h:20").
    struct Declaration {
        std::string path;
        std::string where;
    };

    // `path` is a literal that outlives the program.
    TemplateKey(const char* path, std::source_location where = std::source_location::current());
    TemplateKey(const TemplateKey&) = delete;
    TemplateKey& operator=(const TemplateKey&) = delete;

    std::string_view View() const { return path_; }
    const char* c_str() const { return path_; }
    operator std::string_view() const { return path_; }
    operator std::string() const { return path_; }

    friend bool operator==(const TemplateKey& key, std::string_view path) { return key.View() == path; }
    friend std::ostream& operator<<(std::ostream& out, const TemplateKey& key);

    // Every declared key once, by text; a key declared in several places keeps its first place.
    static std::vector<Declaration> All();
    static bool IsDeclared(std::string_view path);

private:
    const char* path_;
};

} // namespace Quorvanel::Common
