/*
 * Keeps the energy count in step with the due times in the player record. plus, minus and the
 * timeouts change the record and then call check, which rebuilds the counter, updates the texts
 * and arms the next timers. During unlimited time check returns early, leaving the counter and the
 * due times alone.
 */
#include "gui/meta/WIN_Energy.h"

#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"

namespace gui {

WIN_Energy::WIN_Energy(MetaContext& context, Wallet& gold)
    : context_(context), gold_(gold), timers_(context.gui.kit.timers) {}

// The timers and the close operation call back into this object, so they end with it.
WIN_Energy::~WIN_Energy() {
    stopRegeneration();
    timers_.cancel(unlimit_);
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

void WIN_Energy::check() {
    const std::int64_t now = context_.now();
    nlohmann::json& record = context_.record.userData;
    const auto unlimitEnd = energy::readUnlimitEnd(record);
    if (unlimitEnd && *unlimitEnd > now) {
        unlimited = true;
        display(kUnlimitedText, "");
        stopRegeneration();
        arm(unlimit_, *unlimitEnd - now, &WIN_Energy::unlimitOut);
        return;
    }
    // A check after the end of unlimited time counts as limited even before its timeout fires.
    unlimited = false;
    energy::DueTimes due = energy::readDueTimes(record);
    counter.reset();
    energy::clampToClock(due, now);
    counter.credit(maxEnergy - static_cast<int>(due.size()), context_.random);
    counter.credit(energy::dropDue(due, now), context_.random);
    energy::writeDueTimes(record, due);
    display(std::to_string(energy()), "");
    context_.record.save();
    stopRegeneration();
    // Nothing queued means full energy, so no timer is needed.
    if (due.empty()) return;
    arm(regeneration_, due.front() - now, &WIN_Energy::timeOut);
    countdown_ = timers_.every(1.0, [this] { secondOut(); });
}

void WIN_Energy::plus(int n) {
    energy::DueTimes due = energy::readDueTimes(context_.record.userData);
    for (int i = 0; i < n; ++i) {
        // The direct credit matters during unlimited time, when check doesn't rebuild the counter;
        // otherwise check recounts from the due times.
        if (energy() < maxEnergy) counter.credit(1, context_.random);
        energy::dropLatest(due);
    }
    saveDue(due);
    check();
}

void WIN_Energy::minus(int n) {
    counter.debit(n, context_.random);
    energy::DueTimes due = energy::readDueTimes(context_.record.userData);
    if (due.size() >= static_cast<std::size_t>(maxEnergy)) return;
    energy::queueSpent(due, context_.now());
    saveDue(due);
    check();
}

void WIN_Energy::timeOut() {
    regeneration_ = 0;
    energy::DueTimes due = energy::readDueTimes(context_.record.userData);
    // The timeout removes its due time itself, so the unit comes back even if the clock still
    // reads slightly before it.
    if (!due.empty()) due.erase(due.begin());
    saveDue(due);
    check();
}

void WIN_Energy::secondOut() {
    const energy::DueTimes due = energy::readDueTimes(context_.record.userData);
    if (due.empty() || !showCountdown) return;
    showCountdown(energy::countdownText(due.front() - context_.now()));
}

void WIN_Energy::unlimitOut() {
    unlimit_ = 0;
    // The end time is cleared before check, which then takes the limited path and starts
    // regeneration again.
    context_.record.userData["energyUnlimit"] = false;
    unlimited = false;
    context_.record.save();
    check();
}

void WIN_Energy::saveDue(const energy::DueTimes& due) {
    energy::writeDueTimes(context_.record.userData, due);
    context_.record.save();
}

void WIN_Energy::stopRegeneration() {
    timers_.cancel(regeneration_);
    timers_.cancel(countdown_);
    regeneration_ = countdown_ = 0;
}

void WIN_Energy::arm(platform::TimerId& id, std::int64_t millis, void (WIN_Energy::*work)()) {
    // Cancelling first keeps one timeout per id. The queue takes seconds, so 90000 ms become 90.
    timers_.cancel(id);
    id = timers_.after(static_cast<double>(millis) / 1000.0, [this, work] { (this->*work)(); });
}

void WIN_Energy::display(const std::string& button, const std::string& countdown) {
    if (showOnButton) showOnButton(button);
    if (showCountdown) showCountdown(countdown);
}

bool WIN_Energy::regenerationArmed() const { return timers_.isPending(regeneration_); }
bool WIN_Energy::countdownRunning() const { return timers_.isPending(countdown_); }
bool WIN_Energy::unlimitArmed() const { return timers_.isPending(unlimit_); }

} // namespace gui
