#pragma once

#include <atomic>
#include <memory>

namespace tovrel::ui {

class ReplyReceiver;
struct ReplyChannel;

// What a handler gets with a close or an exit request: one way to hold it
// back. Copies share the one channel, so a handler may keep or drop it freely.
class PreventReply {
 public:
  // Counts only while the sender has not yet read the channel; a prevent that
  // arrives later changes nothing.
  void prevent() const;

 private:
  friend ReplyChannel make_reply_channel();
  friend class ReplyReceiver;
  struct State;
  explicit PreventReply(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
};

// The sender's side of the channel.
class ReplyReceiver {
 public:
  // Reads the channel without waiting and closes it to later replies. Asking
  // again gives the same answer.
  bool read_prevented() const;

 private:
  friend ReplyChannel make_reply_channel();
  explicit ReplyReceiver(std::shared_ptr<PreventReply::State> state);

  std::shared_ptr<PreventReply::State> state_;
};

struct ReplyChannel {
  PreventReply reply;
  ReplyReceiver receiver;
};

ReplyChannel make_reply_channel();

}  // namespace tovrel::ui
