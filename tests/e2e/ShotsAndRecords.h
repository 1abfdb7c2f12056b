#pragma once
// What a scripted run leaves behind: its PNG shots and the player record in its storage folder.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    unsigned pixel(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

// An empty picture when the file is missing or no PNG.
Picture load(const std::filesystem::path& file);

// How many pixels of two shots differ, in steps of 4.
int differing(const Picture& a, const Picture& b);

// The payload of the signed player record in the storage folder.
nlohmann::json storedRecord(const std::filesystem::path& storage);

// Replaces the record with `payload`, signed as a run without a settings file signs it (no
// local file key), so the next run reads it as its own.
void writeRecord(const std::filesystem::path& storage, const nlohmann::json& payload);
