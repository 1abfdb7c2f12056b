/*
 * Holds the texts the game ships with and turns them into the JSON table that the rest of Language
 * starts from. The rows sit in a compile-time array; the first call of builtInData spreads them
 * into an English and a Russian object and keeps the finished table for later calls. The Language
 * constructor copies that table, readData measures a stored table's version against it, and an
 * accepted table is laid over a copy of it. A key that neither table has comes back from a lookup
 * as the bare key.
 */
#include "records/Language.h"

#include <array>

namespace records {

namespace {

// One key of the table with its English and Russian texts, kept side by side so that both
// languages always carry the same keys in the same order.
struct TextEntry {
    // Matched exactly, including case, when a text is looked up. It has to be unique: a second row
    // with the same key would overwrite both texts of the first. Stored and downloaded tables
    // replace texts by this key, so after a renaming their text under the old name only becomes an
    // extra key, and the new name keeps its built-in text.
    const char* key;
    // Also the fallback for every device language other than Russian: "de_DE" is cut to "de",
    // which chooseLanguage turns into "en". Neither text may be null, because a JSON string is
    // built from it.
    const char* en;
    // Picked for device codes such as "ru" or "RU_ru". It has to reach the JSON as UTF-8, since
    // nlohmann's dump throws by default on a string that is not valid UTF-8, so the encoding of
    // the source matters when rows are edited.
    const char* ru;
};

// Texts are upper case, except the sentence-case ones: the three lower-case social texts that follow a
// friend's name, the two social request messages, the tutorial texts, NEXT, SKIP, SHARE_1 to SHARE_3,
// WIN_MESSAGE and the hours unit ENERGY_HOURS, written after a number ("1 h"). SYNS_QUESTION ends
// open ("(LEVEL"): the merge question appends the level and ")".
constexpr std::array<TextEntry, 120> builtInTexts{{
    {"PLAY", "PLAY", "ИГРАТЬ"},
    {"LOGIN", "LOGIN", "ВОЙТИ"},
    {"LOGOUT", "LOGOUT", "ВЫЙТИ"},
    {"LEVEL", "LEVEL", "УРОВЕНЬ"},
    {"YES", "YES", "ДА"},
    {"NO", "NO", "НЕТ"},
    {"FACEBOOK_ERROR",
     "PLEASE LOG IN TO YOUR FACEBOOK ACCOUNT",
     "ПОЖАЛУЙСТА, ВОЙДИТЕ В СВОЙ АККАУНТ FACEBOOK"},
    {"INTERNET_ERROR", "NO INTERNET CONNECTION", "НЕТ ПОДКЛЮЧЕНИЯ К ИНТЕРНЕТУ"},
    {"KEYS_ERROR", "YOU HAVE RUN OUT OF KEYS", "У ВАС ЗАКОНЧИЛИСЬ КЛЮЧИ"},
    {"GOLD_ERROR",
     "CONNECT TO THE INTERNET TO GET MORE GOLD WITH THIS OFFER",
     "ПОДКЛЮЧИТЕСЬ К ИНТЕРНЕТУ, ЧТОБЫ ПОЛУЧИТЬ БОЛЬШЕ ЗОЛОТА ПО ЭТОМУ ПРЕДЛОЖЕНИЮ"},
    {"ENERGY_ERROR", "YOUR PETS ARE FULL OF ENERGY", "ВАШИ ПИТОМЦЫ ПОЛНЫ ЭНЕРГИИ"},
    {"STORE_WAIT", "CONNECTING TO THE STORE...", "ПОДКЛЮЧАЕМСЯ К МАГАЗИНУ..."},
    {"STORE_CONFIRM", "TEST STORE: CONFIRM THE PURCHASE", "ТЕСТОВЫЙ МАГАЗИН: ПОДТВЕРДИТЕ ПОКУПКУ"},
    {"STORE_BUY", "BUY", "КУПИТЬ"},
    {"STORE_CANCEL", "CANCEL", "ОТМЕНА"},
    {"ADS_BANNER", "TEST AD: BANNER", "ТЕСТОВАЯ РЕКЛАМА: БАННЕР"},
    {"ADS_PLACEHOLDER", "TEST AD", "ТЕСТОВАЯ РЕКЛАМА"},
    {"SANDBOX_LOGIN", "LOG IN AS A TEST PLAYER", "ВОЙТИ КАК ТЕСТОВЫЙ ИГРОК"},
    {"SANDBOX_CANCEL", "CANCEL", "ОТМЕНА"},
    {"SANDBOX_FAIL", "FAIL", "СБОЙ"},
    {"SANDBOX_NOFRIENDS", "NO FRIENDS TO CHOOSE FROM", "НЕКОГО ВЫБРАТЬ ИЗ ДРУЗЕЙ"},
    {"SANDBOX_COMMUNITY_TITLE", "CHAINPAW COMMUNITY", "СООБЩЕСТВО CHAINPAW"},
    {"SANDBOX_COMMUNITY_TEXT", "News, tips and friends' levels are shared here on a phone. This is a test page.",
     "На телефоне здесь новости, советы и уровни друзей. Это тестовая страница."},
    {"SANDBOX_STORE_TITLE", "CHAINPAW IN THE STORE", "CHAINPAW В МАГАЗИНЕ"},
    {"SANDBOX_STORE_TEXT", "On a phone the game's store page opens here. This is a test page.",
     "На телефоне здесь открывается страница игры в магазине. Это тестовая страница."},
    {"GIFTS_ERROR", "YOU HAVE REACHED TODAY'S GIFT LIMIT", "ВЫ ИСЧЕРПАЛИ ЛИМИТ ПОДАРКОВ НА СЕГОДНЯ"},
    {"NOLOCATION_ERROR", "A NEW LOCATION IS COMING SOON", "НОВАЯ ЛОКАЦИЯ СКОРО ПОЯВИТСЯ"},
    {"CLOSEDLEVEL_ERROR", "THIS LEVEL IS STILL LOCKED", "ЭТОТ УРОВЕНЬ ПОКА ЗАКРЫТ"},
    {"CURRENTLOCATION_ERROR", "YOU ARE ALREADY IN THIS LOCATION", "ВЫ УЖЕ НАХОДИТЕСЬ В ЭТОЙ ЛОКАЦИИ"},
    {"SYNS_QUESTION",
     "WE FOUND YOUR PROGRESS FROM ANOTHER DEVICE. LOAD IT IN PLACE OF THIS ONE? (LEVEL",
     "НАЙДЕН ВАШ ПРОГРЕСС С ДРУГОГО УСТРОЙСТВА. ЗАГРУЗИТЬ ЕГО ВМЕСТО ЭТОГО? (УРОВЕНЬ"},
    {"SYNS_ERROR", "THE PROGRESS COULD NOT BE LOADED. PLEASE TRY AGAIN LATER",
     "НЕ УДАЛОСЬ ЗАГРУЗИТЬ ПРОГРЕСС. ПОПРОБУЙТЕ ПОЗЖЕ"},
    {"EXITLEVEL_QUESTION", "DO YOU REALLY WANT TO LEAVE THIS LEVEL?", "ВЫ ДЕЙСТВИТЕЛЬНО ХОТИТЕ ВЫЙТИ ИЗ УРОВНЯ?"},
    {"SETTINGS_HEADER", "SETTINGS", "НАСТРОЙКИ"},
    {"SETTINGS_BACK", "BACK", "НАЗАД"},
    {"SETTINGS_NAME", "NO NAME", "БЕЗ ИМЕНИ"},
    {"SETTINGS_COMMUNITY", "COMMUNITY", "СООБЩЕСТВО"},
    {"SETTINGS_LICENSE", "LICENSE", "ЛИЦЕНЗИЯ"},
    {"SETTINGS_CALL1",
     "LOG IN WITH YOUR SOCIAL ACCOUNT SO YOUR FRIENDS CAN FOLLOW YOUR PROGRESS",
     "ВОЙДИТЕ В FACEBOOK, ЧТОБЫ ДРУЗЬЯ ВИДЕЛИ ВАШИ УСПЕХИ В ИГРЕ"},
    {"SETTINGS_CALL2", "INVITE FRIENDS TO PLAY TOGETHER", "ПРИГЛАСИТЕ ДРУЗЕЙ ИГРАТЬ ВМЕСТЕ"},
    {"ENERGY_HEADER", "GET ENERGY", "ПОЛУЧИТЬ ЭНЕРГИЮ"},
    {"ENERGY_ASKFRIEND", "ASK", "ПОПРОСИТЬ"},
    {"ENERGY_HOURS", "h", "ч."},
    {"PREM_HEADER", "BUY GOLD", "КУПИТЬ ЗОЛОТО"},
    {"GAME_HEADER", "GET COINS", "ПОЛУЧИТЬ МОНЕТЫ"},
    {"LOTTERY_HEADER", "MYSTERY BOXES", "ЯЩИКИ С СЮРПРИЗОМ"},
    {"LOTTERY_CALL", "USE YOUR KEYS FOR A CHANCE TO WIN GOLD", "ОТКРЫВАЙТЕ ЯЩИКИ КЛЮЧАМИ И ВЫИГРЫВАЙТЕ ЗОЛОТО"},
    {"SHOP_HEADER", "SHOP", "МАГАЗИН"},
    {"SHOP_BOOSTERS", "BOOSTERS", "БУСТЕРЫ"},
    {"SHOP_GOLD", "GOLD", "ЗОЛОТО"},
    {"SHOP_PACKAGES", "PACKAGES", "НАБОРЫ"},
    {"BADGE_SPECIAL_PRICE", "SPECIAL PRICE", "ОСОБАЯ ЦЕНА"},
    {"BADGE_SPECIAL_OFFER", "SPECIAL OFFER", "ОСОБОЕ ПРЕДЛОЖЕНИЕ"},
    {"BADGE_SUPER_DEAL", "SUPER DEAL", "СУПЕР СДЕЛКА"},
    {"BADGE_BEST_CHOICE", "BEST CHOICE", "ЛУЧШИЙ ВЫБОР"},
    {"BADGE_UNREAL", "UNREAL", "НЕВЕРОЯТНО"},
    {"DAILY_HEADER", "DAILY REWARDS", "ЕЖЕДНЕВНЫЕ НАГРАДЫ"},
    {"DAILY_CALL1", "PLAY EVERY DAY TO EARN BONUSES", "ИГРАЙТЕ КАЖДЫЙ ДЕНЬ И ПОЛУЧАЙТЕ БОНУСЫ"},
    {"DAILY_CALL2",
     "PLAY FOR 3 WEEKS AND EVERY DAY TURNS INTO GOLD!",
     "ИГРАЙТЕ 3 НЕДЕЛИ — И КАЖДЫЙ ДЕНЬ ПРИНЕСЁТ ЗОЛОТО!"},
    {"DAILY_TIMELEFT", "TIME LEFT", "ОСТАЛОСЬ ВРЕМЕНИ"},
    {"DAILY_READY", "READY", "ГОТОВО!"},
    {"DAILY_KEYSOFFER", "WEEKLY BUNCH OF KEYS", "НЕДЕЛЬНАЯ СВЯЗКА КЛЮЧЕЙ"},
    {"SOCIAL_HEADER", "GIFTS & FRIENDS", "ПОДАРКИ И ДРУЗЬЯ"},
    {"SOCIAL_SEND", "SEND", "ОТПРАВИТЬ"},
    {"SOCIAL_INVITE", "INVITE", "ПРИГЛАСИТЬ"},
    {"SOCIAL_ACCEPT", "ACCEPT", "ПРИНЯТЬ"},
    {"SOCIAL_REJECT", "DECLINE", "ОТКЛОНИТЬ"},
    {"SOCIAL_INVITATION", "accepted your invitation", "принял(а) ваше приглашение"},
    {"SOCIAL_ENERGY", "sent you free energy", "прислал(а) вам бесплатную энергию"},
    {"SOCIAL_HELP", "needs your help", "просит о помощи"},
    {"SOCIAL_NOGIFTS",
     "NO GIFTS YET! INVITE MORE FRIENDS TO GET MORE GIFTS",
     "ПОДАРКОВ ПОКА НЕТ! ПРИГЛАШАЙТЕ ДРУЗЕЙ, ЧТОБЫ ПОЛУЧАТЬ БОЛЬШЕ ПОДАРКОВ"},
    {"SOCIAL_SENDENERGYMESSEGE", "Here's some free energy", "Держи бесплатную энергию"},
    {"SOCIAL_SENDINVITEMESSEGE", "Let's play together", "Давай играть вместе"},
    {"LEVEL_REQUIRED", "GOALS", "ЦЕЛИ"},
    {"LEVEL_HELPERS", "CHOOSE A HELPER", "ВЫБЕРИТЕ ПОМОЩНИКА"},
    {"LEVEL_PLAY", "PLAY", "ИГРАТЬ"},
    {"LEVEL_LOSEHEADER", "TRY AGAIN", "ПОПРОБУЕМ ЕЩЁ РАЗ"},
    {"LEVEL_LOSECALL", "OUT OF MOVES! LET'S TRY AGAIN!", "ХОДЫ ЗАКОНЧИЛИСЬ! ПОПРОБУЕМ ЕЩЁ РАЗ!"},
    {"LEVEL_LOSEBUYSTEPS", "GET EXTRA MOVES!", "ВОЗЬМИТЕ ДОПОЛНИТЕЛЬНЫЕ ХОДЫ!"},
    {"LEVEL_RETRY", "RETRY", "ЗАНОВО"},
    {"LEVEL_COMPLETE", "LEVEL COMPLETE!", "УРОВЕНЬ ПРОЙДЕН!"},
    {"LEVEL_NEXT", "NEXT", "ДАЛЕЕ"},
    {"LEVEL_SHARE", "SHARE WITH FRIENDS", "ПОДЕЛИТЕСЬ С ДРУЗЬЯМИ"},
    {"LEVEL_REWARDS", "LEVEL REWARDS", "НАГРАДЫ ЗА УРОВЕНЬ"},
    {"LEVEL_SHOW_TUTORIAL", "SHOW TUTORIAL", "ПОКАЗАТЬ ОБУЧЕНИЕ"},
    {"LOCATIONS_HEADER", "LOCATIONS", "ЛОКАЦИИ"},
    {"SHARE_1", "I completed level", "Я прошёл уровень"},
    {"SHARE_2", "with", "и собрал звёзд:"},
    {"SHARE_3", "stars. Can you beat me?", "— сможешь лучше?"},
    {"WATCH_ADS", "WATCH AN AD", "СМОТРЕТЬ РЕКЛАМУ"},
    {"COMICS_SKIP", "SKIP STORY", "ПРОПУСТИТЬ"},
    {"COMICS_SHOW", "SHOW STORY", "ПОКАЗАТЬ ИСТОРИЮ"},
    {"HELPER_HEADER", "HELPER", "ПОМОЩНИК"},
    {"HELPER_COLLECT", "COLLECT", "СОБРАТЬ"},
    {"HELPER_POWER", "POWER", "СИЛА"},
    {"BOOSTER_HEADER", "BUY A BOOSTER", "КУПИТЬ БУСТЕР"},
    {"DOG_NAME", "DOG", "СОБАКА"},
    {"RACCOON_NAME", "RACCOON", "ЕНОТ"},
    {"TURTLE_NAME", "TURTLE", "ЧЕРЕПАХА"},
    {"RACCOON_DESCRIPTION",
     "THIS RACCOON WILL WASH YOUR DRESS WITHOUT ANY POWDER AND NOT EVEN CREASE IT!",
     "ЭТОТ ЕНОТ ВЫСТИРАЕТ ВАШЕ ПЛАТЬЕ БЕЗ ПОРОШКА И ДАЖЕ НЕ ПОМНЁТ ЕГО!"},
    {"DOG_DESCRIPTION",
     "WHO LET THE DOG OUT? WOOF, WOOF, WOOF, WOOF, WOOF!",
     "КТО ВЫПУСТИЛ СОБАКУ? ГАВ, ГАВ, ГАВ, ГАВ, ГАВ!"},
    {"TURTLE_DESCRIPTION",
     "YOU HAVE NO IDEA WHAT THIS LITTLE ONE IS HIDING UNDER HER SHELL!",
     "ВЫ ДАЖЕ НЕ ПРЕДСТАВЛЯЕТЕ,\nЧТО ЭТА МАЛЫШКА ПРЯЧЕТ ПОД СВОИМ ПАНЦИРЕМ!"},
    {"TUTORIAL_SWIPE",
     "Drag your finger across three or more pieces of one colour to make a chain. Lift your finger and the chain is collected!",
     "Проведите пальцем по трём или более фишкам одного цвета, чтобы собрать цепочку. Отпустите палец, и цепочка собрана!"},
    {"TUTORIAL_BALLOONS",
     "Collect pieces to earn magic balloons. Start a chain on a balloon and it flies across the board, popping pieces on its way!",
     "Собирайте фишки, чтобы получать волшебные шарики. Начните цепочку с шарика, и он полетит по полю, лопая фишки на своём пути!"},
    {"TUTORIAL_MAGNET",
     "This is the magnet: it pulls any piece off the board. You have three of them, so use them well!",
     "Это магнит: он снимает с поля любую фишку. У вас их три, так что используйте их с умом!"},
    {"TUTORIAL_MIXER",
     "The mixer shuffles the pieces on the board. Use it when you need new chains!",
     "Миксер перемешивает фишки на поле. Используйте его, когда нужны новые цепочки!"},
    {"TUTORIAL_GLASS_BALL",
     "Some pieces are locked in glass balls. Make a chain beside a glass ball to break it and free the piece!",
     "Некоторые фишки заперты в стеклянных шарах. Соберите цепочку рядом со стеклянным шаром, чтобы разбить его и освободить фишку!"},
    {"TUTORIAL_WOODEN_BOX",
     "Wooden boxes are stronger than glass. Every chain beside a box cracks it a little more, until it breaks!",
     "Деревянные ящики прочнее стекла. Каждая цепочка рядом с ящиком раскалывает его всё сильнее, пока он не сломается!"},
    {"TUTORIAL_DYNAMITE",
     "The dynamite blows up everything around it, pieces and boxes alike!",
     "Динамит взрывает всё вокруг себя: и фишки, и ящики!"},
    {"NEXT", "Next", "Далее"},
    {"SKIP", "Skip", "Пропустить"},
    {"NO_MOVES", "NO MOVES", "НЕТ ХОДОВ"},
    {"ACHIEVEMENT_MESSAGE_1", "PRETTY GOOD!", "НЕПЛОХО!"},
    {"ACHIEVEMENT_MESSAGE_2", "COOL!", "КРУТО!"},
    {"ACHIEVEMENT_MESSAGE_3", "AWESOME!", "ПОТРЯСАЮЩЕ!"},
    {"ACHIEVEMENT_MESSAGE_4", "AMAZING!", "ИЗУМИТЕЛЬНО!"},
    {"ACHIEVEMENT_MESSAGE_5", "INCREDIBLE!", "НЕВЕРОЯТНО!"},
    {"WIN", "YOU WIN!", "ПОБЕДА!"},
    {"WIN_MESSAGE",
     "Play on to the end, or finish now\nand collect your bonus",
     "Играйте до конца или завершите уровень и заберите бонус"},
    {"COMPLETE", "FINISH", "ЗАВЕРШИТЬ"},
    {"OLD_VERSION",
     "YOUR VERSION IS OUT OF DATE. PLEASE UPDATE IT ON GOOGLE PLAY!",
     "ВАША ВЕРСИЯ УСТАРЕЛА. ОБНОВИТЕ ЕЁ В GOOGLE PLAY!"},
}};

// Walks the rows once and fills both language objects in step, so neither can get a key the other
// lacks. ordered_json keeps members in insertion order, which makes the order of the rows the
// order of the keys. The array's stated size has to follow the row count: a row too many does not
// compile, but a row too few leaves an entry of null pointers at the end, which the loop would use
// as key and texts.
nlohmann::ordered_json makeBuiltInData() {
    // An explicit empty object instead of the default null, so the type does not depend on there
    // being rows; "en" and "ru" have to be objects, as tableProblem also demands of other tables.
    nlohmann::ordered_json en = nlohmann::ordered_json::object();
    nlohmann::ordered_json ru = nlohmann::ordered_json::object();
    for (const TextEntry& entry : builtInTexts) {
        // The row {"YES", "YES", "ДА"} gives en["YES"] = "YES" here and ru["YES"] = "ДА" on the
        // next line. Each new key costs a linear search through the members of an ordered_json, a
        // cost paid once because builtInData keeps the result.
        en[entry.key] = entry.en;
        ru[entry.key] = entry.ru;
    }
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    // The mark a stored table has to beat in isNewerThanBuiltIn: v 1 replaces this table, v 0 does
    // not, and a table without any v is taken as it is. Raising the number makes stored tables up
    // to and including it lose to the built-in texts at start-up.
    table["v"] = 0;
    // Two plain strings in braces become the JSON array ["en", "ru"]; nlohmann makes an object
    // from braces only when every element is itself a pair that begins with a string.
    table["shortName"] = {"en", "ru"};
    table["fullName"] = {"English", "Русский"};
    // The member names have to stay "en" and "ru", because chooseLanguage returns exactly these
    // and init indexes the table with the result. The objects are moved in, as they are not used
    // again, which spares a copy of all the texts.
    table["en"] = std::move(en);
    table["ru"] = std::move(ru);
    return table;
}

} // namespace

// C++ builds a function-local static once, on the first call, even when several threads arrive
// together. It also means that a Language object created during static initialisation elsewhere
// finds a finished table. Callers get a const reference to the one shared table, so code that
// needs a changed table, such as tableOverBuiltIn, works on a copy.
const nlohmann::ordered_json& Language::builtInData() {
    static const nlohmann::ordered_json table = makeBuiltInData();
    return table;
}

} // namespace records
