// The saved progress as the game reads it back. The input is taken twice: as the "Progress" text
// itself, through the record's reader, and as the whole preference file, which the store parses and
// the save service then reads (or keeps aside) the way a new run does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "fuzz/FuzzScratch.h"
#include "game/architecture/PersistentProgressService.h"
#include "game/architecture/SaveLoadService.h"
#include "game/data/DataExtensions.h"
#include "game/data/PlayerProgress.h"

namespace {

using CodeBase::Data::DataExtensions;
using CodeBase::Data::PlayerProgress;
using CodeBase::Infrastructure::PersistentProgressService;
using CodeBase::Infrastructure::SaveLoadService;
using engine::PlayerPrefs;

// A record that was read must be written and read back unchanged: a save of it may not make the
// next run's progress unreadable.
void CheckRoundTrip(PlayerProgress& record) {
    const std::string text = DataExtensions::ToJson(record);
    auto again = DataExtensions::ToDeserialized<PlayerProgress>(text);
    if (!again) fuzz::Fail("a progress record that was read does not read back once written");
    if (DataExtensions::ToJson(*again) != text) fuzz::Fail("a progress record changes when written and read again");
}

// Whether `text` is under "Progress.bad" or one of its numbered followers.
bool KeptAside(const std::string& text) {
    std::string key = SaveLoadService::BadProgressKey;
    for (int n = 2; PlayerPrefs::HasKey(key); ++n) {
        if (PlayerPrefs::GetString(key) == text) return true;
        key = std::string(SaveLoadService::BadProgressKey) + "." + std::to_string(n);
    }
    return false;
}

void ReadProgressText(std::string_view text) {
    if (auto record = DataExtensions::ToDeserialized<PlayerProgress>(text)) CheckRoundTrip(*record);
}

void ReadPreferenceFile(const std::string& text) {
    const auto dir = fuzz::Scratch() / "data";
    fuzz::Fresh(dir);
    fuzz::WriteFile(dir / engine::PreferenceStore::kFileName, text);
    engine::DataDirectory::Set(dir);
    PlayerPrefs::Reload();

    // A file that reads as an object loses only its entries that are not text.
    std::string error;
    auto j = engine::JsonRecord::Parse(text, error);
    if (j && j->is_object() && text.size() <= engine::PreferenceStore::kMaxFileBytes)
        for (const auto& [key, value] : j->items())
            if (PlayerPrefs::HasKey(key) != value.is_string() ||
                (value.is_string() && PlayerPrefs::GetString(key) != value.get<std::string>()))
                fuzz::Fail("the preference store lost or kept the wrong entries of a readable file");

    const std::string stored = PlayerPrefs::GetString(SaveLoadService::ProgressKey);
    PersistentProgressService progress;
    SaveLoadService service(&progress, nullptr);
    auto record = service.LoadProgress();
    if (record) {
        CheckRoundTrip(*record);
    } else if (!stored.empty()) {
        // An unreadable text is kept aside and the key left free for a new game.
        if (PlayerPrefs::HasKey(SaveLoadService::ProgressKey))
            fuzz::Fail("an unreadable progress text is still under its key");
        if (!KeptAside(stored)) fuzz::Fail("an unreadable progress text was not kept aside");
    }

    // Whatever the store accepted, it writes back and reads again as the same values.
    if (!PlayerPrefs::Save()) fuzz::Fail("the preference store cannot write what it read");
    engine::PreferenceStore reread(dir);
    for (const char* key : {SaveLoadService::ProgressKey, SaveLoadService::BadProgressKey})
        if (reread.GetString(key) != PlayerPrefs::GetString(key) || reread.HasKey(key) != PlayerPrefs::HasKey(key))
            fuzz::Fail("the preference file reads back other values than were written");
    PlayerPrefs::Reload();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadProgressText(text);
    ReadPreferenceFile(text);
    return 0;
}
