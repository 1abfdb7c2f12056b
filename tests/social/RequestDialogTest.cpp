/*
 * Checks the function that builds the address of the request dialog from a plain description of
 * it. Values are percent-encoded so that none can add a member of its own, while an app id or
 * recipient that is not digits makes the function return no address. The recipients are either
 * named friends, written as "to", or a filter, written as "filters".
 */
#include <gtest/gtest.h>

#include "internetServices/social/RequestDialog.h"

namespace internetServices::social {
namespace {

// The valid starting point that the tests copy and then alter in one place. The store address has
// no final slash here, but the built redirect_uri ends in one.
RequestDialog energyDialog() {
    return {"https://m.social.test", "https://store.test/app", "tok", "123", "Get a free energy",
            RequestFilter::appUsers(), "energy"};
}

TEST(RequestDialog, BuildsTheAddressWithEveryValueEscaped) {
    EXPECT_EQ(requestDialogAddress(energyDialog()),
              "https://m.social.test/v2.8/dialog/app_requests?redirect_uri=https%3A%2F%2Fstore.test%2Fapp%2F"
              "&access_token=tok&app_id=123&title=Facebook&message=Get%20a%20free%20energy&filters=app_users"
              "&data=energy");

    auto hostile = energyDialog();
    hostile.message = "hi&data=help#x";
    hostile.accessToken = "a&to=1?b";
    hostile.data = "invite&filters=app_non_users";
    const auto address = requestDialogAddress(hostile);
    ASSERT_TRUE(address);
    EXPECT_NE(address->find("message=hi%26data%3Dhelp%23x&"), std::string::npos) << *address;
    EXPECT_NE(address->find("access_token=a%26to%3D1%3Fb&"), std::string::npos) << *address;
    // `data` closes the address, so unlike the two searches above this one has no "&" at its end.
    EXPECT_NE(address->find("&data=invite%26filters%3Dapp_non_users"), std::string::npos) << *address;
    // One member of each name: nothing the values held became a member.
    for (const char* member : {"&data=", "&filters=", "&to="}) {
        // Looks for the member a second time just past the first hit. When there is no first hit
        // the search starts at 0 and again finds nothing, so "&to=", which is absent here, passes
        // as well.
        const auto first = address->find(member);
        EXPECT_EQ(address->find(member, first == std::string::npos ? 0 : first + 1), std::string::npos) << member;
    }
}

TEST(RequestDialog, JoinsTheRecipientsWithCommasAndChecksTheyAreDigits) {
    const struct {
        std::vector<std::string> ids;
        // Empty means that the address must be refused. The "&" at both ends of the others pins
        // the whole list, with its comma encoded as %2C.
        std::optional<std::string> to;
    } cases[] = {
        {{"11", "22"}, "&to=11%2C22&"},
        {{"9223372036854775807"}, "&to=9223372036854775807&"},
        {{"11", "2a"}, std::nullopt},
        {{"11", ""}, std::nullopt},
        {{"11", "-2"}, std::nullopt},
        {{"1,2"}, std::nullopt},
        {{"1&data=help"}, std::nullopt},
    };
    // One bad id refuses the whole dialog, whichever place it has in the list: "11" with "2a"
    // gives no address rather than one for 11 alone.
    for (const auto& c : cases) {
        auto dialog = energyDialog();
        dialog.filter = RequestFilter::friends(c.ids);
        const auto address = requestDialogAddress(dialog);
        ASSERT_EQ(address.has_value(), c.to.has_value()) << (c.ids.empty() ? "" : c.ids.back());
        if (address) {
            EXPECT_NE(address->find(*c.to), std::string::npos) << *address;
            EXPECT_EQ(address->find("filters="), std::string::npos) << *address;
        }
    }
}

TEST(RequestDialog, RefusesAnAppIdThatIsNotDigitsAndAnEmptyRecipientList) {
    auto badApp = energyDialog();
    badApp.appId = "123&x=1";
    EXPECT_FALSE(requestDialogAddress(badApp));
    auto noOne = energyDialog();
    // An empty list is refused instead of giving a dialog without recipients.
    noOne.filter = RequestFilter::friends({});
    EXPECT_FALSE(requestDialogAddress(noOne));
}

} // namespace
} // namespace internetServices::social
