// bake sheet --out sheet.png [--font LABEL.ttf] (atlas.xml | picture.png)...
// Every region of the given atlases, and every single picture, on the game's blue with its name underneath,
// to check the style at a glance.
#include "bake/AtlasXml.h"
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/FontFace.h"
#include "bake/LabelFont.h"
#include "bake/Image.h"

#include <algorithm>
#include <filesystem>

namespace bake {
namespace {

constexpr int kColumns = 8;
constexpr int kThumb = 180;
constexpr int kCellW = 220;
constexpr int kCellH = kThumb + 40;
constexpr int kHeader = 50;
constexpr std::uint32_t kBackground = 0x0082DD;

struct Entry {
    std::string name;
    Image picture;
};

struct Section {
    std::string title;
    std::vector<Entry> entries;
};

Section loadSection(const std::string& xmlPath) {
    AtlasPage page = readAtlasXml(xmlPath);
    std::filesystem::path folder = std::filesystem::path(xmlPath).parent_path();
    Image atlas = readPng((folder / page.imagePath).string());
    Section section{std::filesystem::path(xmlPath).stem().string(), {}};
    for (const Region& r : page.regions) {
        if (r.x < 0 || r.y < 0 || r.x + r.width > atlas.width || r.y + r.height > atlas.height)
            throw BakeError(xmlPath + ": region \"" + r.name + "\" lies outside its page");
        section.entries.push_back({r.name, atlas.crop(r.x, r.y, r.width, r.height)});
    }
    std::sort(section.entries.begin(), section.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return section;
}

Image thumbnail(const Image& picture) {
    double k = std::min(1.0, std::min(static_cast<double>(kThumb) / picture.width,
                                      static_cast<double>(kThumb) / picture.height));
    if (k >= 1.0) return picture;
    return picture.scaledTo(std::max(1, static_cast<int>(picture.width * k)),
                            std::max(1, static_cast<int>(picture.height * k)));
}

}  // namespace

void runSheet(const Args& args) {
    const std::string out = args.required("out");
    const std::string fontPath = args.optional("font", kLabelFont);
    if (args.positional().empty()) throw BakeError("sheet: no atlas files given");
    std::vector<Section> sections;
    Section singles{"pictures", {}};
    for (const std::string& file : args.positional()) {
        if (std::filesystem::path(file).extension() == ".png")
            singles.entries.push_back({std::filesystem::path(file).stem().string(), readPng(file)});
        else
            sections.push_back(loadSection(file));
    }
    if (!singles.entries.empty()) sections.push_back(std::move(singles));

    int height = 0;
    for (const Section& s : sections)
        height += kHeader + ((static_cast<int>(s.entries.size()) + kColumns - 1) / kColumns) * kCellH;
    Image sheet(kColumns * kCellW, std::max(1, height));
    sheet.fill(kBackground);

    FontFace title(fontPath, 30);
    FontFace label(fontPath, 15);
    Image cell(kCellW - 8, kThumb + 8);
    cell.fill(0xFFFFFF, 40);  // a faint plate shows each picture's bounds
    int top = 0;
    for (const Section& s : sections) {
        title.drawText(sheet, s.title, 10, top + 36, 0xFFFFFF);
        top += kHeader;
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            int x = static_cast<int>(i % kColumns) * kCellW;
            int y = top + static_cast<int>(i / kColumns) * kCellH;
            Image thumb = thumbnail(s.entries[i].picture);
            sheet.blendFrom(cell, x + 4, y);
            sheet.blendFrom(thumb, x + (kCellW - thumb.width) / 2, y + 4 + (kThumb - thumb.height) / 2);
            std::string text = s.entries[i].name;
            while (label.textWidth(text) > kCellW - 6 && text.size() > 4) text = text.substr(0, text.size() - 4) + "..";
            label.drawText(sheet, text, x + (kCellW - label.textWidth(text)) / 2, y + kThumb + 28, 0xFFFFFF);
        }
        top += ((static_cast<int>(s.entries.size()) + kColumns - 1) / kColumns) * kCellH;
    }
    writePng(sheet, out);
}

}  // namespace bake
