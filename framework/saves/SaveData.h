#pragma once

#include "framework/saves/ISaveable.h"
#include "framework/saves/KeyValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// Everything the save store holds, one list per value type. Its JSON form is one compact object with
// the members "h", "v", "s", "i", "f", "b", "o", "a" in this order; "o" and "a" are legacy lists that a
// load folds into "s".
class SaveData final : public ISaveable {
public:
    static constexpr int CURRENT_VERSION = 0;
    static constexpr std::string_view TypeName = "SaveData";

    const std::string& HashOfContents() const override { return hash_; }
    void SetHashOfContents(std::string hash) override { hash_ = std::move(hash); }
    int CurrentSaveVersion() const override { return CURRENT_VERSION; }
    int FileSaveVersion() const override { return version_; }
    void SetFileSaveVersion(int version) override { version_ = version; }

    std::string ToJson() const override;
    bool FromJson(std::string_view text) override;

    std::vector<KeyString>& Strings() { return strings_; }
    std::vector<KeyInt>& Ints() { return ints_; }
    std::vector<KeyFloat>& Floats() { return floats_; }
    std::vector<KeyBool>& Bools() { return bools_; }
    std::vector<KeyString>& Objects() { return objects_; }
    std::vector<KeyString>& Arrays() { return arrays_; }
    const std::vector<KeyString>& Strings() const { return strings_; }
    const std::vector<KeyInt>& Ints() const { return ints_; }
    const std::vector<KeyFloat>& Floats() const { return floats_; }
    const std::vector<KeyBool>& Bools() const { return bools_; }
    const std::vector<KeyString>& Objects() const { return objects_; }
    const std::vector<KeyString>& Arrays() const { return arrays_; }

    bool operator==(const SaveData&) const = default;

private:
    std::string hash_;
    int version_ = 0;
    std::vector<KeyString> strings_;
    std::vector<KeyInt> ints_;
    std::vector<KeyFloat> floats_;
    std::vector<KeyBool> bools_;
    std::vector<KeyString> objects_;
    std::vector<KeyString> arrays_;
};

} // namespace Quorvanel::Common
