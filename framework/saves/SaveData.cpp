/*
 * Turns the record into JSON text by hand and back through an event-driven parse that builds no
 * document tree. ToJson appends the members to one string in a fixed order, using AppendList and
 * the AppendValue overloads. FromJson hands the text to sax_parse, whose events drive
 * SaveDataReader: it tracks its place in the document, gathers one entry at a time and moves it
 * into a list of the target. That target is a scratch record, moved over the real one only when
 * the whole text was accepted, so a failed read leaves the old values in place.
 */
#include "framework/saves/SaveData.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/TextExcerpt.h"
#include "framework/saves/SaveJsonText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace Quorvanel::Common {
namespace {

using Json = nlohmann::json;

// These overloads must stay above AppendList: inside a template, a call with an argument of a
// built-in type finds only functions declared before it.
void AppendValue(std::string& out, const std::string& value) { SaveJsonText::AppendString(out, value); }
void AppendValue(std::string& out, std::int32_t value) { SaveJsonText::AppendInt(out, value); }
void AppendValue(std::string& out, float value) { SaveJsonText::AppendFloat(out, value); }
void AppendValue(std::string& out, bool value) { out += value ? "true" : "false"; }

// The member begins with its own comma, so another member must already be written; ToJson puts "h"
// and "v" first. The name goes out unescaped and has to be plain. Ints a=1 and b=2 under "i" give
// ,"i":[{"k":"a","v":1},{"k":"b","v":2}] and an empty list gives ,"i":[].
template <typename T>
void AppendList(std::string& out, std::string_view name, const std::vector<KeyValue<T>>& list) {
    out += ",\"";
    out += name;
    out += "\":[";
    bool first = true;
    for (const auto& entry : list) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += "{\"k\":";
        SaveJsonText::AppendString(out, entry.Key);
        out += ",\"v\":";
        AppendValue(out, entry.Value);
        out += '}';
    }
    out += ']';
}

enum class ListKind { Strings, Ints, Floats, Bools, Objects, Arrays };

// An empty result means the name is no list, which lets start_array skip an unknown array instead
// of failing.
std::optional<ListKind> ListKindOf(std::string_view member) {
    if (member == "s")
        return ListKind::Strings;
    if (member == "i")
        return ListKind::Ints;
    if (member == "f")
        return ListKind::Floats;
    if (member == "b")
        return ListKind::Bools;
    if (member == "o")
        return ListKind::Objects;
    if (member == "a")
        return ListKind::Arrays;
    return std::nullopt;
}

bool IsTextList(ListKind kind) {
    return kind == ListKind::Strings || kind == ListKind::Objects || kind == ListKind::Arrays;
}

// Reads a save file in one pass. Floats are read from their own digits (never through a double), so
// re-serialising a parsed record gives back the text it was written as. Unknown members are skipped,
// missing ones keep their empty value; a value of the wrong type makes the whole text invalid.
class SaveDataReader final : public nlohmann::json_sax<Json> {
public:
    explicit SaveDataReader(SaveData& target) : target_(target) {}

    // True only when the whole document is the literal null: a successful parse with nothing read,
    // which FromJson reports as false rather than as an exception.
    bool FoundNull() const { return foundNull_; }
    const std::string& Error() const { return error_; }

    bool null() override {
        if (Skipping())
            return Skipped();
        switch (state_) {
            case State::Document:
                foundNull_ = true;
                return true;
            case State::Member:
                // A null list or hash reads as empty, as the record's defaults are.
                state_ = State::Top;
                return member_ != "v" || Fail("the version is null");
            case State::EntryMember:
                state_ = State::Entry;
                // A null key or text leaves what ClearEntry set, an empty string, but ints, floats
                // and bools have no empty form and fail. A null under an unknown name passes.
                if (entryMember_ == "k" || (entryMember_ == "v" && IsTextList(list_)))
                    return true;
                return entryMember_ != "v" || Fail("a value is null");
            default:
                return Fail("unexpected null");
        }
    }

    bool boolean(bool value) override {
        if (Skipping())
            return Skipped();
        if (state_ == State::EntryMember && entryMember_ == "v" && list_ == ListKind::Bools) {
            entryBool_ = value;
            state_ = State::Entry;
            return true;
        }
        return Unexpected("boolean");
    }

    bool number_integer(number_integer_t value) override {
        return Integer(static_cast<long long>(value), true);
    }

    bool number_unsigned(number_unsigned_t value) override {
        // A value above 9223372036854775807 does not fit a long long, so it goes on as 0 with fits
        // false. Integer then rejects it only where the number is used and still ignores it inside
        // an unknown member.
        const bool fits = value <= static_cast<number_unsigned_t>(std::numeric_limits<long long>::max());
        return Integer(fits ? static_cast<long long>(value) : 0, fits);
    }

    bool number_float(number_float_t, const string_t& text) override {
        if (Skipping())
            return Skipped();
        if (state_ == State::EntryMember && entryMember_ == "v" && list_ == ListKind::Floats) {
            state_ = State::Entry;
            // A number can be a finite double and still fail here: 1e39 is beyond the largest
            // float, about 3.4e38.
            return SaveJsonText::ParseFloat(text, entryFloat_) || Fail("a float is out of range");
        }
        return Unexpected("number");
    }

    bool string(string_t& value) override {
        if (Skipping())
            return Skipped();
        if (state_ == State::Member && member_ == "h") {
            target_.SetHashOfContents(std::move(value));
            state_ = State::Top;
            return true;
        }
        if (state_ == State::EntryMember) {
            // The state steps back before the value is judged, so a text in an int or bool list
            // reaches Unexpected outside EntryMember and fails there; unknown names have returned
            // by then.
            state_ = State::Entry;
            if (entryMember_ == "k") {
                entryKey_ = std::move(value);
                return true;
            }
            if (entryMember_ == "v" && IsTextList(list_)) {
                entryText_ = std::move(value);
                return true;
            }
            if (entryMember_ == "v" && list_ == ListKind::Floats) {
                return SaveJsonText::ParseNonFiniteFloat(value, entryFloat_) ||
                       Fail("a float text is not a number");
            }
            if (entryMember_ != "v")
                return true;
        }
        return Unexpected("string");
    }

    bool binary(binary_t&) override { return Unexpected("binary data"); }

    bool start_object(std::size_t) override {
        if (Skipping())
            return Nest();
        switch (state_) {
            case State::Document:
                state_ = State::Top;
                return true;
            case State::List:
                state_ = State::Entry;
                // Without this, an entry lacking "k" or "v" would take over the previous entry's
                // value, or a string that AddEntry has moved from.
                ClearEntry();
                return true;
            case State::Member:
            case State::EntryMember:
                // Only an unknown name may hold an object. The state stays at Member or
                // EntryMember during the skip, so that Unnest knows where to return.
                return IsKnownMember() ? Fail("unexpected object") : BeginSkip();
            default:
                return Fail("unexpected object");
        }
    }

    bool key(string_t& name) override {
        if (Skipping())
            return true;
        if (state_ == State::Top) {
            member_ = std::move(name);
            state_ = State::Member;
            return true;
        }
        if (state_ == State::Entry) {
            entryMember_ = std::move(name);
            state_ = State::EntryMember;
            return true;
        }
        return Fail("unexpected member");
    }

    bool end_object() override {
        if (Skipping())
            return Unnest();
        if (state_ == State::Top) {
            state_ = State::Done;
            return true;
        }
        if (state_ == State::Entry) {
            // Entries are stored as they close, in file order and with duplicate keys kept; a
            // missing key or value is stored in its empty form.
            AddEntry();
            state_ = State::List;
            return true;
        }
        return Fail("unexpected end of object");
    }

    bool start_array(std::size_t) override {
        if (Skipping())
            return Nest();
        if (state_ == State::Member) {
            // A list name that occurs twice is read twice, the later entries being appended to the
            // earlier ones.
            if (const auto kind = ListKindOf(member_)) {
                list_ = *kind;
                state_ = State::List;
                return true;
            }
            return IsKnownMember() ? Fail("unexpected array") : BeginSkip();
        }
        if (state_ == State::EntryMember && !IsKnownMember())
            return BeginSkip();
        return Fail("unexpected array");
    }

    bool end_array() override {
        if (Skipping())
            return Unnest();
        if (state_ == State::List) {
            state_ = State::Top;
            return true;
        }
        return Fail("unexpected end of array");
    }

    // Called when the parser itself rejects the text. A handler that returns false ends the parse
    // without coming here, so the message set by Fail is kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        error_ = Engine::Excerpt(error.what());
        return false;
    }

private:
    // For {"i":[{"k":"a","v":5}]} the path is Document, Top at the first brace, Member at "i",
    // List at the bracket, Entry at the inner brace, EntryMember at "k", Entry after "a", the same
    // two again for "v", then List, Top and Done as the brackets close. A scalar steps back once:
    // from Member to Top, or from EntryMember to Entry.
    enum class State { Document, Top, Member, List, Entry, EntryMember, Done };

    bool Skipping() const { return skipDepth_ > 0; }
    bool IsKnownMember() const {
        if (state_ == State::Member)
            return member_ == "h" || member_ == "v" || ListKindOf(member_).has_value();
        return entryMember_ == "k" || entryMember_ == "v";
    }
    bool BeginSkip() {
        skipDepth_ = 1;
        return true;
    }
    // Bounds the nesting of skipped content, which unlike the record's own lists has no fixed
    // depth.
    bool Nest() {
        if (++skipDepth_ > Engine::kMaxExternalJsonDepth) {
            return Fail("nested deeper than " + std::to_string(Engine::kMaxExternalJsonDepth) + " levels");
        }
        return true;
    }
    // For an unknown member holding [[1]] the depth runs 1, 2, 1, 0. Only at 0 is the value over,
    // and the untouched state tells whether it belonged to the record or to an entry.
    bool Unnest() {
        if (--skipDepth_ == 0) {
            state_ = state_ == State::Member ? State::Top : State::Entry;
        }
        return true;
    }
    // A scalar inside a skipped member, or a whole skipped scalar member.
    bool Skipped() { return true; }

    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool Unexpected(std::string_view what) {
        // Members and entry members this record does not know are skipped whatever they hold.
        if (state_ == State::Member && !IsKnownMember()) {
            state_ = State::Top;
            return true;
        }
        if (state_ == State::EntryMember && !IsKnownMember()) {
            state_ = State::Entry;
            return true;
        }
        return Fail("unexpected " + std::string(what));
    }

    bool Integer(long long value, bool fits) {
        if (Skipping())
            return Skipped();
        if (state_ == State::Member && member_ == "v") {
            state_ = State::Top;
            if (!fits || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return Fail("the version is out of range");
            }
            target_.SetFileSaveVersion(static_cast<int>(value));
            return true;
        }
        if (state_ == State::EntryMember && entryMember_ == "v") {
            state_ = State::Entry;
            // Whole numbers without a '.' or exponent arrive as integers, so the float list has to
            // take them here as well: 3 is read as 3.0.
            if (list_ == ListKind::Floats) {
                entryFloat_ = fits ? static_cast<float>(value) : 0.0F;
                return fits || Fail("a float is out of range");
            }
            if (list_ == ListKind::Ints) {
                if (!fits || value < std::numeric_limits<std::int32_t>::min() ||
                    value > std::numeric_limits<std::int32_t>::max()) {
                    return Fail("an integer is out of the 32-bit range");
                }
                entryInt_ = static_cast<std::int32_t>(value);
                return true;
            }
            // Text and bool lists take no number: with the state put back, Unexpected sees the
            // known name "v" and fails.
            state_ = State::EntryMember;
        }
        return Unexpected("number");
    }

    void ClearEntry() {
        entryKey_.clear();
        entryText_.clear();
        entryInt_ = 0;
        entryFloat_ = 0;
        entryBool_ = false;
    }

    // Moves the gathered texts out, so entryKey_ and entryText_ must not be relied on until
    // ClearEntry has run for the next entry.
    void AddEntry() {
        switch (list_) {
            case ListKind::Strings:
                target_.Strings().push_back({std::move(entryKey_), std::move(entryText_)});
                break;
            case ListKind::Objects:
                target_.Objects().push_back({std::move(entryKey_), std::move(entryText_)});
                break;
            case ListKind::Arrays:
                target_.Arrays().push_back({std::move(entryKey_), std::move(entryText_)});
                break;
            case ListKind::Ints:
                target_.Ints().push_back({std::move(entryKey_), entryInt_});
                break;
            case ListKind::Floats:
                target_.Floats().push_back({std::move(entryKey_), entryFloat_});
                break;
            case ListKind::Bools:
                target_.Bools().push_back({std::move(entryKey_), entryBool_});
                break;
        }
    }

    SaveData& target_;
    State state_ = State::Document;
    int skipDepth_ = 0;
    bool foundNull_ = false;
    std::string error_;
    std::string member_;
    std::string entryMember_;
    ListKind list_ = ListKind::Strings;
    std::string entryKey_;
    std::string entryText_;
    std::int32_t entryInt_ = 0;
    float entryFloat_ = 0;
    bool entryBool_ = false;
};

// A guess that spares regrowth, not a limit: the string still grows when escapes lengthen a text.
// The 16 added per text entry is its markup, {"k":"","v":""} and a comma.
std::size_t EstimatedSize(const SaveData& data) {
    std::size_t size = 64;
    for (const auto& entry : data.Strings())
        size += entry.Key.size() + entry.Value.size() + 16;
    for (const auto* list : {&data.Objects(), &data.Arrays()}) {
        for (const auto& entry : *list)
            size += entry.Key.size() + entry.Value.size() + 16;
    }
    size += (data.Ints().size() + data.Floats().size() + data.Bools().size()) * 32;
    return size;
}

} // namespace

std::string SaveData::ToJson() const {
    std::string out;
    out.reserve(EstimatedSize(*this));
    out += "{\"h\":";
    // The hash is written as stored and not computed here, so a fresh one has to be set before
    // this call.
    SaveJsonText::AppendString(out, hash_);
    out += ",\"v\":";
    SaveJsonText::AppendInt(out, version_);
    AppendList(out, "s", strings_);
    AppendList(out, "i", ints_);
    AppendList(out, "f", floats_);
    AppendList(out, "b", bools_);
    AppendList(out, "o", objects_);
    AppendList(out, "a", arrays_);
    out += '}';
    return out;
}

// False means the text was the literal null and the record is unchanged. Malformed text, empty
// text included, and known members of the wrong type throw FormatException.
bool SaveData::FromJson(std::string_view text) {
    SaveData parsed;
    SaveDataReader reader(parsed);
    if (!Json::sax_parse(text, &reader)) {
        throw Engine::FormatException("Invalid save data JSON: " + reader.Error());
    }
    if (reader.FoundNull()) {
        return false;
    }
    *this = std::move(parsed);
    return true;
}

} // namespace Quorvanel::Common
