#include "platform/bus.h"

#include <algorithm>

namespace plat {

SubscriptionId Bus::Subscribe(std::string_view name, MessageHandler h, bool persistent) {
  auto sub = std::make_shared<Sub>();
  sub->id = next_id_++;
  sub->name = std::string(name);
  sub->handler = std::make_shared<MessageHandler>(std::move(h));
  sub->persistent = persistent;
  sub->alive = true;
  subs_.push_back(std::move(sub));
  return subs_.back()->id;
}

void Bus::Unsubscribe(SubscriptionId id) {
  auto it = std::find_if(subs_.begin(), subs_.end(), [&](const auto& s) { return s->id == id; });
  if (it == subs_.end()) return;
  (*it)->alive = false;  // a delivery under way skips it
  subs_.erase(it);
}

bool Bus::IsSubscribed(SubscriptionId id) const {
  return std::any_of(subs_.begin(), subs_.end(), [&](const auto& s) { return s->id == id; });
}

std::size_t Bus::SubscriberCount(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(subs_.begin(), subs_.end(), [&](const auto& s) { return s->name == name; }));
}

void Bus::Send(std::string_view name, const Value& payload) {
  if (recorder_) recorder_(name, payload);
  // Copy first: handlers may subscribe, unsubscribe or tear the run down.
  std::vector<std::shared_ptr<Sub>> targets;
  for (const auto& s : subs_)
    if (s->name == name) targets.push_back(s);
  const Value copy = payload;  // the payload may live in something a handler replaces
  for (const auto& s : targets) {
    if (!s->alive) continue;
    auto handler = s->handler;  // keeps the function alive while it runs
    (*handler)(copy);
  }
}

void Bus::Post(std::string_view name, Value payload) { queue_.emplace_back(std::string(name), std::move(payload)); }

void Bus::DeliverQueued() {
  // Bounded: a handler that posts on every delivery cannot hang the frame.
  std::size_t budget = queue_.size() + 10000;
  while (!queue_.empty() && budget-- > 0) {
    auto [name, payload] = std::move(queue_.front());
    queue_.pop_front();
    Send(name, payload);
  }
}

void Bus::DropRunSubscriptions() {
  for (auto& s : subs_)
    if (!s->persistent) s->alive = false;
  std::erase_if(subs_, [](const auto& s) { return !s->persistent; });
  queue_.clear();
}

}  // namespace plat
