#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/ResourceError.h"
#include "engine/storage/JsonRecord.h"

namespace engine {

// Data files loaded by path, relative to the asset root. Records are `<root>/<path>.json` read with
// nlohmann-json (`from_json` for T), then T::OnAfterDeserialize() if it has one. Each Load reads the
// file anew and hands out a shared record; callers that need one copy keep the pointer.
// Paths stay inside the root: absolute paths and ".." components are refused with an error.
class Resources {
public:
    // The root: the one set here, else $SB_ASSET_DIR, else `assets` beside the executable.
    static void SetRoot(std::filesystem::path root);
    static void ResetRoot();
    static std::filesystem::path Root();

    // `<root>/<path>` when `path` is relative and has no ".." component; otherwise logs an error.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);

    // The file as is; `path` includes its extension. Nothing (and an error) when missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // `<path>.json` parsed. Nothing (and an error naming the file) when missing or malformed.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // `<path>.json` parsed; throws ResourceError naming the file when it is missing or malformed.
    static nlohmann::json RequireJson(std::string_view path);
    // Paths (relative to the root, without ".json") of every .json file under `folder`,
    // recursively, sorted. A missing folder gives none, quietly.
    static std::vector<std::string> List(std::string_view folder);
    // The file a record path names: `<root>/<path>.json`.
    static std::filesystem::path File(std::string_view path);

    // `<path>.json` read as a T. Throws ResourceError naming the file when it is missing, is not
    // JSON, or its reader throws anything (a missing member, a wrong type, a value that does not
    // fit its field): data the game cannot use must never pass for a record.
    template <class T>
    static std::shared_ptr<T> Require(std::string_view path) {
        const nlohmann::json j = RequireJson(path);
        try {
            T record{};
            j.get_to(record);
            JsonRecord::AfterDeserialize(record);
            return std::make_shared<T>(std::move(record));
        } catch (const std::exception& e) {
            throw ResourceError(File(path).string(), e.what());
        }
    }

    // As Require, but a file that cannot be used gives nothing and an error naming it.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        try {
            return Require<T>(path);
        } catch (const ResourceError& e) {
            Log::Error(std::string("Could not load ") + e.what());
            return nullptr;
        }
    }

    // Every record under `folder` in List order; files that fail to load are skipped (logged).
    // Callers that must not run on part of the data list the folder and Require each file.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& path : List(folder))
            if (auto r = Load<T>(path)) out.push_back(std::move(r));
        return out;
    }
};

}  // namespace engine
