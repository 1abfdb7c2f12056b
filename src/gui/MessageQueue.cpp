/*
 * Keeps the waiting messages in one deque with every question ahead of every notice (toast or
 * credits) and at most one notice in it. The caller passes the kind on show to offer(), acts on
 * the admission it gets back, and calls next() when the panel is free.
 */
#include "gui/MessageQueue.h"

#include <algorithm>

namespace gui {

namespace {

bool isPanelNotice(MessageKind kind) { return kind == MessageKind::Toast || kind == MessageKind::License; }

} // namespace

MessageQueue::Admission MessageQueue::offer(MessageRequest request, std::optional<MessageKind> onShow) {
    if (!onShow && waiting_.empty()) {
        waiting_.push_back(std::move(request));
        // The request is in the queue even when it may show now, so the caller takes it out with
        // next(); until then a further offer counts it as waiting.
        return Admission::ShowNow;
    }
    if (isPanelNotice(request.kind)) {
        const bool noticeShown = onShow && isPanelNotice(*onShow);
        const bool noticeWaits =
            std::any_of(waiting_.begin(), waiting_.end(), [](const auto& m) { return isPanelNotice(m.kind); });
        if (noticeShown || noticeWaits) return Admission::Dropped;
        waiting_.push_back(std::move(request));
        return Admission::Waiting;
    }
    // A question goes behind the questions already waiting and ahead of every notice.
    auto firstNotice =
        std::find_if(waiting_.begin(), waiting_.end(), [](const auto& m) { return isPanelNotice(m.kind); });
    // With Q1 and a toast waiting, Q2 lands between them; with no notice waiting, find_if gives
    // end() and the question goes last.
    waiting_.insert(firstNotice, std::move(request));
    return Admission::Waiting;
}

std::optional<MessageRequest> MessageQueue::next() {
    if (waiting_.empty()) return std::nullopt;
    MessageRequest request = std::move(waiting_.front());
    waiting_.pop_front();
    return request;
}

} // namespace gui
