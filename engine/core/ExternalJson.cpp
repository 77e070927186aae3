#include "engine/core/ExternalJson.h"

#include "engine/core/OrderedMapIndex.h"
#include "engine/core/TextExcerpt.h"

#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

namespace {

// The library's message after its "[json.exception.parse_error.N] parse error ...: " prefix.
std::string_view Detail(const nlohmann::json::parse_error& error) {
    std::string_view text = error.what();
    const auto colon = text.find(": ");
    return colon == std::string_view::npos ? text : text.substr(colon + 2);
}

// One pass over the text: the deepest nesting of arrays and objects outside strings. Brackets inside a
// string (escaped quotes included) are no nesting. The count is exact for every prefix that the parser
// accepts, and the parser stops at the first byte where a damaged text could make the two differ, so
// refusing on this count refuses exactly the documents the parser would build too deep.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char c = *at++;
        if (c == '"') {
            // Skip the string: to its closing quote, stepping over each escaped character.
            while (at < end) {
                const char* stop =
                    static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
                if (stop == nullptr)
                    return false; // unterminated: the parser refuses it at this string
                std::size_t backslashes = 0;
                for (const char* back = stop; back > at && back[-1] == '\\'; --back)
                    ++backslashes;
                at = stop + 1;
                if (backslashes % 2 == 0)
                    break;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// Builds an ordered_json as the library's own parse does, member for member (a repeated key keeps the place
// of its first occurrence and takes the value of its last), but finds each key through an index: the
// library's builder looks every key up by walking the object's members, which makes an object of n members
// cost n * n / 2 comparisons (a 16 MiB object of small keys would take hours).
class OrderedJsonBuilder {
public:
    using Json = nlohmann::ordered_json;

    explicit OrderedJsonBuilder(Json& root) : root_(root) {}

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(Json::number_integer_t value) { return Place(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Place(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Place(value); }
    bool string(Json::string_t& value) { return Place(std::move(value)); }
    bool binary(Json::binary_t& value) { return Place(std::move(value)); }

    bool start_object(std::size_t) {
        Place(Json::value_t::object);
        Json& object = *placed_;
        open_.push_back({&object, Members(object.get_ref<Json::object_t&>())});
        return true;
    }
    bool key(Json::string_t& key) {
        member_ = &(*open_.back().members)[std::move(key)];
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        Place(Json::value_t::array);
        open_.push_back({placed_, std::nullopt});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    using Members = OrderedMapIndex<Json::object_t>;
    struct Open {
        Json* container;
        std::optional<Members> members; // objects only
    };

    template <class Value>
    bool Place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            placed_ = &root_;
        } else if (Json& container = *open_.back().container; container.is_array()) {
            placed_ = &container.emplace_back(std::forward<Value>(value));
        } else {
            *member_ = Json(std::forward<Value>(value));
            placed_ = member_;
        }
        return true;
    }

    Json& root_;
    // The containers being filled, innermost last; a container's place is stable while it is open, since
    // only the innermost one grows.
    std::vector<Open> open_;
    Json* member_ = nullptr; // the value slot of the key just read
    Json* placed_ = nullptr; // the value just placed
};

template <class Json>
Json ParseWithoutDepthCheck(std::string_view text) {
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
        Json root;
        OrderedJsonBuilder builder(root);
        Json::sax_parse(text, &builder);
        return root;
    } else {
        return Json::parse(text);
    }
}

} // namespace

template <class Json>
Json ParseExternalJson(std::string_view text) {
    if (NestsDeeperThan(text, kMaxExternalJsonDepth)) {
        throw Json::parse_error::create(
            101, 0, "JSON nested deeper than " + std::to_string(kMaxExternalJsonDepth) + " levels refused",
            nullptr);
    }
    try {
        return ParseWithoutDepthCheck<Json>(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw Json::parse_error::create(error.id, error.byte, Excerpt(Detail(error)), nullptr);
    }
}

template <class Json>
Json ParseExternalJsonOrDiscarded(std::string_view text) {
    try {
        return ParseExternalJson<Json>(text);
    } catch (const nlohmann::json::parse_error&) {
        return Json(Json::value_t::discarded);
    }
}

template nlohmann::json ParseExternalJson<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseExternalJson<nlohmann::ordered_json>(std::string_view);
template nlohmann::json ParseExternalJsonOrDiscarded<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseExternalJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);

} // namespace Engine
