#pragma once

// The order in which messages take the one message panel. One message is on show at a time:
//  - a toast or the credits panel asked for while a toast or the credits panel is on show (or
//    already waits) is dropped: the same failure reported twice shows once;
//  - a question always waits its turn, ahead of every waiting toast, so it is never taken away
//    by a toast's timer and never lost;
//  - a toast asked for while a question is on show waits until the question is answered.

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace gui {

enum class MessageKind { Toast, Question, License };

struct MessageRequest {
    MessageKind kind = MessageKind::Toast;
    std::string text;
    std::function<void()> answer1;
    std::function<void()> answer2;
    std::string text1;
    std::string text2;
};

class MessageQueue {
public:
    enum class Admission { ShowNow, Waiting, Dropped };

    // `onShow` is the kind on the panel now (none when the panel is free).
    Admission offer(MessageRequest request, std::optional<MessageKind> onShow);
    // The next waiting message, once the panel is free.
    std::optional<MessageRequest> next();

    std::size_t size() const { return waiting_.size(); }
    bool empty() const { return waiting_.empty(); }
    const std::deque<MessageRequest>& waiting() const { return waiting_; }

private:
    std::deque<MessageRequest> waiting_;
};

} // namespace gui
