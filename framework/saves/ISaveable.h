#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// A record that can live in a hashed save file. The JSON text of a record must reproduce itself
// exactly after a parse, because the hash of a loaded file is computed from the re-serialised record.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    virtual const std::string& HashOfContents() const = 0;
    virtual void SetHashOfContents(std::string hash) = 0;
    virtual int CurrentSaveVersion() const = 0;
    virtual int FileSaveVersion() const = 0;
    virtual void SetFileSaveVersion(int version) = 0;

    // Compact JSON text of the record.
    virtual std::string ToJson() const = 0;
    // Replaces the content by the parsed text. Returns false when the text holds no record (JSON null);
    // throws when the text is not a valid record.
    virtual bool FromJson(std::string_view text) = 0;
};

// What the generic file tools need of a record type: an empty record from the default constructor
// and the short type name the default file names are made of.
template <typename T>
concept Saveable =
    std::derived_from<T, ISaveable> && std::default_initializable<T> && std::copyable<T> && requires {
    { T::TypeName } -> std::convertible_to<std::string_view>;
};

} // namespace Quorvanel::Common
