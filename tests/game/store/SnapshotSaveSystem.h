#pragma once

#include "framework/saves/InMemorySaveSystem.h"

#include <memory>
#include <stdexcept>

namespace Quorvanel::Zolto::Testing {

// The in-memory back end over a stand-in disk: Save copies every value to the disk and Load reads
// them back. A new back end over the same disk sees only what the last save wrote, as a process
// started again after a crash does. A full disk makes every save throw.
class SnapshotSaveSystem final : public Common::InMemorySaveSystem {
public:
    struct Disk {
        Common::SaveDictionary values;
        bool full = false;
    };

    explicit SnapshotSaveSystem(std::shared_ptr<Disk> disk) : disk_(std::move(disk)) {}

    void Load() override { Restore(disk_->values); }
    void Save() override {
        if (disk_->full)
            throw std::runtime_error("No space left on the device");
        disk_->values = Dump();
    }

private:
    std::shared_ptr<Disk> disk_;
};

} // namespace Quorvanel::Zolto::Testing
