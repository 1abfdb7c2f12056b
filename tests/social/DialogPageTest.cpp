// The web view stand-in reads back the dialog address the game made, whatever its values hold,
// and offers the friends the dialog's filter names.

#include <gtest/gtest.h>

#include "internetServices/social/DialogPage.h"
#include "internetServices/social/RequestDialog.h"

namespace internetServices::social {
namespace {

// The token holds an ampersand and an equals sign, so an address built without escaping would
// split it into two query values.
RequestDialog dialog(RequestFilter filter, std::string message = "Get a free energy") {
    return {"http://127.0.0.1:9/graph", "http://127.0.0.1:9/web/store", "sbx42&x=1", "100000000000000",
            std::move(message), std::move(filter), "energy"};
}

TEST(DialogPage, ReadsBackEveryValueOfTheAddressTheGameMade) {
    // These characters have a meaning of their own in a query string. Unescaped, the hash would
    // cut the address off, the ampersand would start a new value and the plus could come back as a
    // space.
    const std::string hostile = "50% & more=yes #1 +plus \"quoted\"";
    const auto address = requestDialogAddress(dialog(RequestFilter::friends({"11", "22"}), hostile));
    ASSERT_TRUE(address);
    const DialogPage page = readDialogPage(*address);
    ASSERT_TRUE(page.isRequestDialog);
    EXPECT_EQ(page.graphHost, "http://127.0.0.1:9/graph");
    // The web address went in without a slash at its end, and the redirect comes back with one.
    EXPECT_EQ(page.redirect, "http://127.0.0.1:9/web/store/");
    EXPECT_EQ(page.accessToken, "sbx42&x=1");
    // The title is not among the values given to dialog(), so it is supplied on the way.
    EXPECT_EQ(page.title, "Facebook");
    EXPECT_EQ(page.message, hostile);
    EXPECT_EQ(page.to, (std::vector<std::string>{"11", "22"}));
    EXPECT_EQ(page.data, "energy");

    // A filter by kind travels as a name in filters, while a list of friends travels as ids in to.
    const auto named = requestDialogAddress(dialog(RequestFilter::appNonUsers()));
    ASSERT_TRUE(named);
    EXPECT_EQ(readDialogPage(*named).filters, "app_non_users");
}

// Apart from the first, an ordinary page, these are near misses: no query, an unknown filter name,
// an id that is not a number, a broken percent escape, and a longer path that merely begins like
// the dialog's. One bad value is enough to refuse the whole address.
TEST(DialogPage, AnythingElseIsAPlainPage) {
    for (const std::string& address :
         {std::string("http://127.0.0.1:9/web/community"), std::string("http://h/v2.8/dialog/app_requests"),
          std::string("http://h/v2.8/dialog/app_requests?filters=everyone&data=energy"),
          std::string("http://h/v2.8/dialog/app_requests?to=11,x2&data=energy"),
          std::string("http://h/v2.8/dialog/app_requests?filters=app_users&message=%zz"),
          std::string("http://h/v2.8/dialog/app_requests_more?filters=app_users")})
        EXPECT_FALSE(readDialogPage(address).isRequestDialog) << address;
}

TEST(DialogPage, OffersTheFriendsTheFilterNames) {
    // The last entry has no id, so it must not be offered under any filter, nor break the reading
    // of the others.
    const nlohmann::json friends = {{"data",
                                     {{{"id", "1"}, {"name", "Ann"}, {"installed", true}},
                                      {{"id", "2"}, {"name", "Bob"}, {"installed", false}},
                                      {{"id", "3"}, {"name", "Cid"}, {"installed", true}},
                                      {{"name", "no id"}}}}};
    struct Case {
        const char* filters;
        std::vector<std::string> to;
        std::vector<std::string> offered;
        bool ticked;
    };
    // The named filters choose by the installed flag and offer their friends unticked. A list of
    // ids offers its friends already ticked, and an id missing from the friends data is dropped,
    // so 3 and 9 offer just 3.
    const Case cases[] = {
        {"app_users", {}, {"1", "3"}, false},
        {"app_non_users", {}, {"2"}, false},
        {"", {"3", "9"}, {"3"}, true},
    };
    for (const auto& c : cases) {
        DialogPage page;
        page.isRequestDialog = true;
        page.filters = c.filters;
        page.to = c.to;
        std::vector<std::string> ids;
        for (const auto& offered : dialogFriends(page, friends)) {
            ids.push_back(offered.id);
            EXPECT_EQ(offered.ticked, c.ticked) << offered.id;
        }
        EXPECT_EQ(ids, c.offered) << c.filters;
    }
    // A list where an object with data is expected gives no friends and must not throw.
    EXPECT_TRUE(dialogFriends(DialogPage{}, nlohmann::json::parse("[1,2]")).empty());
}

} // namespace
} // namespace internetServices::social
