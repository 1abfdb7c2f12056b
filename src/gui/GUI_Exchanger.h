#pragma once

// The exchange row of the shop and wallet windows: so much of one thing (`getCount` of
// `getTexture`, on the left) for so much of another (`giveCount` of `giveTexture`, on the price
// button at the right). A tap switches the row off for a second, so a quick second tap cannot
// buy twice, and reports the tap by the kind of thing got.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/GUI_Button.h"
#include "platform/runtime/TimerGroup.h"

namespace gui {

class GUI_Image;
class GUI_Text;

// What a tap on an exchange row reports. `point` is where the got picture stands in the layout
// space (the start of a reward fly-up); the counts are the texts shown on the row.
struct ExchangeTap {
    platform::Point point;
    // 0 to 4 for the boosters "booster1" to "booster5"; absent for other rows.
    std::optional<int> slot;
    // Empty for store gold products ("resource_premCoins"), which report only what is got.
    std::string giveCount;
    std::string getCount;
};

class GUI_Exchanger : public GUI_Button {
public:
    using OnClick = std::function<void(const ExchangeTap&)>;
    static constexpr double kReenableSeconds = 1.0;

    // `giveTexture` empty: `giveCount` is a price text shown alone (store products). `extra`,
    // when not empty, is the text of an offer badge.
    GUI_Exchanger(const KitServices& kit, float x, float y, const std::string& giveTexture, const std::string& giveCount,
                  const std::string& getTexture, const std::string& getCount, OnClick onClick,
                  const std::string& extra = {});

    // What a tap on a row of this got picture reports, or nothing for pictures no window sells.
    static std::optional<ExchangeTap> tapFor(const std::string& getTexture, platform::Point point,
                                             const std::string& giveCount, const std::string& getCount);
    // A badge text with its first blank made a line break.
    static std::string badgeText(std::string extra);
    // The language key of an offer word from the balance or store data: "BADGE_" and the word with
    // every character other than a letter or digit made '_' ("SPECIAL PRICE" -> "BADGE_SPECIAL_PRICE").
    static std::string badgeKey(const std::string& extra);
    // The badge's words in the player's language; a word the table does not know shows as the data gave it.
    static std::string badgeWords(const KitServices& kit, const std::string& extra);
    // The row's left part on `face`: the panel, the oval with `getCount` reaching past the left
    // edge, `gotPicture` at x 100 and `arrows` arrows from x 225 (the ad offer row shares it).
    static void addRowStart(const KitServices& kit, platform::Sprite& face, const std::string& getCount,
                            const std::shared_ptr<GUI_Image>& gotPicture, int arrows);
    // Gives the prices of the exchange rows among `rows`' children the smallest of their fitted
    // sizes, so that a column of prices of three and four digits reads as one column.
    static void shareOnePriceSize(const platform::Sprite& rows);

    const std::shared_ptr<GUI_Text>& priceText() const { return priceText_; }

private:
    void buildFace(const KitServices& kit, const std::string& giveTexture, const std::string& giveCount,
                   const std::string& getCount, const std::string& extra);
    void onTap();

    std::string getTexture_;
    std::string giveCount_;
    std::string getCount_;
    OnClick onClick_;
    std::shared_ptr<GUI_Image> gotPicture_;
    std::shared_ptr<GUI_Text> priceText_;
    // The re-enable timer dies with the row.
    platform::TimerGroup timers_;
};

} // namespace gui
