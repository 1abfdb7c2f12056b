// bake sheet --out sheet.png [--font LABEL.ttf] [--columns N] [--cell WxH] (atlas.xml | picture.png | folder)...
// Every region of the given atlases, every single picture and every picture of each folder (a section of
// its own, titled by the folder's name, in file-name order), on the game's blue with its name underneath,
// to check the style at a glance. A folder's file names may start with "<digits>-" to set their order;
// the label leaves that out.
#include "bake/AtlasXml.h"
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/FontFace.h"
#include "bake/LabelFont.h"
#include "bake/Image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace bake {
namespace {

// Pixels for a section's title strip. runSheet counts it once when it adds up the sheet's height
// and again when it moves down the page, so both places must use this same value.
constexpr int kHeader = 50;
constexpr int kLabelHeight = 40;
constexpr int kMaxColumns = 64;
constexpr int kMaxThumbSide = 4096;

// The grid: how many pictures a row and the box each picture is shrunk to fit.
struct Grid {
    int columns = 8;
    int thumbW = 180;
    int thumbH = 180;
    // The 40 pixels on top of the thumbnail leave a gutter between neighbours and some extra width
    // for the label: the default 180 gives cells 220 wide.
    int cellW() const { return thumbW + 40; }
    int cellH() const { return thumbH + kLabelHeight; }
};

// Turns --columns and --cell into a Grid, keeping the defaults for whatever is absent. runSheet
// calls it before it loads a picture, so a bad option fails at once.
Grid gridOf(const Args& args) {
    Grid grid;
    const double columns = args.number("columns", grid.columns);
    // The range is tested first, so a huge number never reaches the cast to int. The cast then
    // catches fractions: 2.5 becomes 2, which differs, and is refused.
    if (columns < 1 || columns > kMaxColumns || columns != static_cast<int>(columns))
        throw BakeError("sheet: --columns must be a whole number from 1 to " + std::to_string(kMaxColumns));
    grid.columns = static_cast<int>(columns);
    if (args.has("cell")) {
        const std::string cell = args.optional("cell", "");
        int w = 0, h = 0;
        char rest = 0;
        // The extra %c detects trailing text. "180x120" fills two fields and passes, "180x120px"
        // fills three and "180" only one, so both of those are refused.
        if (std::sscanf(cell.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 16 || h < 16 || w > kMaxThumbSide ||
            h > kMaxThumbSide)
            throw BakeError("sheet: --cell '" + cell + "' is not WxH with sides from 16 to " +
                            std::to_string(kMaxThumbSide));
        grid.thumbW = w;
        grid.thumbH = h;
    }
    return grid;
}
constexpr std::uint32_t kBackground = 0x0082DD;

struct Entry {
    std::string name;
    Image picture;
};

struct Section {
    std::string title;
    std::vector<Entry> entries;
};

// Cuts an atlas back into its regions. The page's image path is resolved against the folder of the
// XML, not the working directory, and the XML's stem becomes the title.
Section loadSection(const std::string& xmlPath) {
    AtlasPage page = readAtlasXml(xmlPath);
    std::filesystem::path folder = std::filesystem::path(xmlPath).parent_path();
    Image atlas = readPng((folder / page.imagePath).string());
    Section section{std::filesystem::path(xmlPath).stem().string(), {}};
    for (const Region& r : page.regions) {
        // Must come before crop: a region at x 100 with width 30 would end at 130 on a page 128
        // wide, and is reported by name instead.
        if (r.x < 0 || r.y < 0 || r.x + r.width > atlas.width || r.y + r.height > atlas.height)
            throw BakeError(xmlPath + ": region \"" + r.name + "\" lies outside its page");
        section.entries.push_back({r.name, atlas.crop(r.x, r.y, r.width, r.height)});
    }
    // Sorting by name makes the order independent of how the atlas was packed.
    std::sort(section.entries.begin(), section.entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return section;
}

// A folder's pictures in file-name order, each labelled by its name without a leading "<digits>-".
Section loadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // Subfolders are not entered, and the extension must match exactly, so "A.PNG" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    // The directory iterator promises no order, so this sort sets it, while the digits are still
    // part of the name. Names compare as text: "10-b" comes before "2-a", so order numbers need
    // leading zeros.
    std::sort(files.begin(), files.end());
    Section section{folder.filename().string(), {}};
    // A path with a trailing slash, such as "icons/", has an empty file name; its parent path then
    // yields "icons".
    if (section.title.empty()) section.title = folder.parent_path().filename().string();
    for (const auto& file : files) {
        std::string name = file.stem().string();
        // For "07-coin" the first non-digit is at 2 and is a dash, leaving "coin". A name of
        // digits alone gives npos and stays whole, as does one that starts with a dash.
        const std::size_t digits = name.find_first_not_of("0123456789");
        if (digits != std::string::npos && digits > 0 && name[digits] == '-') name = name.substr(digits + 1);
        section.entries.push_back({name, readPng(file.string())});
    }
    if (section.entries.empty()) throw BakeError("sheet: " + folder.string() + ": no .png pictures in this folder");
    return section;
}

// Shrinks a picture to fit the box and keeps its proportions; small ones are returned as they are,
// never enlarged. A 360x90 picture in a 180x180 box gets k = min(0.5, 2) = 0.5 and becomes 180x45.
// The floor of 1 keeps a very thin picture from losing a side altogether.
Image thumbnail(const Image& picture, const Grid& grid) {
    double k = std::min(1.0, std::min(static_cast<double>(grid.thumbW) / picture.width,
                                      static_cast<double>(grid.thumbH) / picture.height));
    if (k >= 1.0) return picture;
    return picture.scaledTo(std::max(1, static_cast<int>(picture.width * k)),
                            std::max(1, static_cast<int>(picture.height * k)));
}

}  // namespace

// Loads everything first, since the sheet's height depends on the number of entries in each
// section, then draws section by section from the top down.
void runSheet(const Args& args) {
    const std::string out = args.required("out");
    const std::string fontPath = args.optional("font", kLabelFont);
    if (args.positional().empty()) throw BakeError("sheet: no atlas files given");
    const Grid grid = gridOf(args);
    std::vector<Section> sections;
    // Single pictures share this one section, which goes last wherever they stood among the
    // arguments.
    Section singles{"pictures", {}};
    for (const std::string& file : args.positional()) {
        if (std::filesystem::is_directory(file))
            sections.push_back(loadFolder(file));
        else if (std::filesystem::path(file).extension() == ".png")
            singles.entries.push_back({std::filesystem::path(file).stem().string(), readPng(file)});
        else
            sections.push_back(loadSection(file));
    }
    if (!singles.entries.empty()) sections.push_back(std::move(singles));

    const int columns = grid.columns;
    const int cellW = grid.cellW();
    const int cellH = grid.cellH();
    int height = 0;
    // The division rounds up: 17 entries in 8 columns take (17 + 7) / 8 = 3 rows. The drawing loop
    // advances by the same formula, and the two must stay equal or sections would run off the
    // sheet.
    for (const Section& s : sections)
        height += kHeader + ((static_cast<int>(s.entries.size()) + columns - 1) / columns) * cellH;
    Image sheet(columns * cellW, std::max(1, height));
    sheet.fill(kBackground);

    FontFace title(fontPath, 30);
    FontFace label(fontPath, 15);
    // One plate serves every cell. It is 8 pixels taller than the thumbnail box and is placed 4
    // pixels above it, so a margin of 4 shows above and below.
    Image cell(cellW - 8, grid.thumbH + 8);
    cell.fill(0xFFFFFF, 40);  // a faint plate shows each picture's bounds
    int top = 0;
    for (const Section& s : sections) {
        title.drawText(sheet, s.title, 10, top + 36, 0xFFFFFF);
        top += kHeader;
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            // Entries fill row by row: with 8 columns, entry 10 lands in column 2 of row 1.
            int x = static_cast<int>(i % columns) * cellW;
            int y = top + static_cast<int>(i / columns) * cellH;
            Image thumb = thumbnail(s.entries[i].picture, grid);
            sheet.blendFrom(cell, x + 4, y);
            sheet.blendFrom(thumb, x + (cellW - thumb.width) / 2, y + 4 + (grid.thumbH - thumb.height) / 2);
            // Each round drops four characters and adds two dots, so the text shrinks by two and
            // the loop must end: "explosion" becomes "explo..", then "exp..". At four characters
            // or fewer it stops, even if the label is still too wide.
            std::string text = s.entries[i].name;
            while (label.textWidth(text) > cellW - 6 && text.size() > 4) text = text.substr(0, text.size() - 4) + "..";
            label.drawText(sheet, text, x + (cellW - label.textWidth(text)) / 2, y + grid.thumbH + 28, 0xFFFFFF);
        }
        top += ((static_cast<int>(s.entries.size()) + columns - 1) / columns) * cellH;
    }
    writePng(sheet, out);
}

}  // namespace bake
