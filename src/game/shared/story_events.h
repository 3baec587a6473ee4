#pragma once
// The story-event tables of the shell: subscribers by event name and the
// queue of waiting subscribers. A story round adds, queues and runs about a
// thousand records, so the paths of one record are inline here and reuse the
// storage of the round before.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

inline constexpr std::string_view kInstant = "instant";

// Texts to dense numbers 0, 1, 2 ... in order of first insertion: open
// addressing over the keys stored end to end in one buffer. clear() keeps
// all storage, so a table filled again allocates nothing.
class NameIndex {
 public:
  static constexpr std::uint32_t kNone = ~std::uint32_t{0};
  // The number of `key`, or kNone.
  [[gnu::always_inline]] std::uint32_t Find(std::string_view key) const {
    return slots_.empty() ? kNone : slots_[Probe(key, Hash(key))].id;
  }
  // The number of `key`; a new key gets the next one.
  [[gnu::always_inline]] std::uint32_t Insert(std::string_view key) {
    if ((keys_.size() + 1) * 2 > slots_.size()) Grow();
    const std::uint32_t hash = Hash(key);
    Slot& slot = slots_[Probe(key, hash)];
    if (slot.id == kNone) Add(slot, key, hash);
    return slot.id;
  }
  std::string_view Key(std::uint32_t id) const { return {chars_.data() + keys_[id].off, keys_[id].len}; }
  [[gnu::always_inline]] bool IsKey(std::uint32_t id, std::string_view key) const {
    return keys_[id].len == key.size() && Same(chars_.data() + keys_[id].off, key.data(), key.size());
  }
  std::size_t size() const { return keys_.size(); }
  void clear();

  // Word-wise, as names are short: no byte loops, no library call.
  [[gnu::always_inline]] static std::uint32_t Hash(std::string_view key) {
    const char* p = key.data();
    const std::size_t n = key.size();
    std::uint64_t h = n * kMul;
    auto mix = [&h](std::uint64_t w) {
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    };
    if (n < 8) {
      mix(Short(p, n));
    } else if (n <= 16) {  // most names: two words, the second overlapping
      mix(Load(p, 8));
      mix(Load(p + n - 8, 8));
    } else {
      std::size_t i = 0;
      for (; i + 8 <= n; i += 8) mix(Load(p + i, 8));
      if (i < n) mix(Load(p + n - 8, 8));
    }
    return static_cast<std::uint32_t>((h * kMul) >> 32);
  }
  [[gnu::always_inline]] static bool Same(const char* a, const char* b, std::size_t n) {
    if (n < 8) return Short(a, n) == Short(b, n);
    if (n <= 16) return Load(a, 8) == Load(b, 8) && Load(a + n - 8, 8) == Load(b + n - 8, 8);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
      if (Load(a + i, 8) != Load(b + i, 8)) return false;
    return i == n || Load(a + n - 8, 8) == Load(b + n - 8, 8);
  }

 private:
  static constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  static std::uint64_t Load(const char* p, std::size_t n) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
  }
  // Up to seven bytes, read as whole words (overlapping halves, or three bytes).
  static std::uint64_t Short(const char* p, std::size_t n) {
    if (n >= 4) return Load(p, 4) | Load(p + n - 4, 4) << 32;
    if (n == 0) return 0;
    return static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) |
           static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
  }
  struct KeySpan {
    std::uint32_t off = 0, len = 0;
  };
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t id = kNone;  // kNone: free
  };
  // The slot holding `key`, or the free slot where it goes.
  [[gnu::always_inline]] std::size_t Probe(std::string_view key, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.id == kNone || (slot.hash == hash && IsKey(slot.id, key))) return i;
    }
  }
  void Add(Slot& slot, std::string_view key, std::uint32_t hash);
  void Grow();
  std::string chars_;
  std::vector<KeySpan> keys_;
  std::vector<Slot> slots_;  // a power of two, at most half full
};

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// A subscriber's operation: any callable taking nothing. Up to four pointers
// (a std::function too) are kept in place, so a record needs no allocation;
// a single captured pointer leaves nothing to call when it moves or when its
// record is cleared.
class EventFunc {
 public:
  EventFunc() = default;
  EventFunc(std::nullptr_t) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, EventFunc> && std::is_invocable_v<std::decay_t<F>&>)
  EventFunc(F&& f) {  // converts like std::function
    using T = std::decay_t<F>;
    if constexpr (std::is_pointer_v<T> || IsStdFunction<T>::value)
      if (!f) return;  // an empty function or a null pointer: nothing to run
    if constexpr (sizeof(T) <= kSize && alignof(T) <= kAlign &&
                  std::is_nothrow_move_constructible_v<T>) {
      ::new (static_cast<void*>(buf_)) T(std::forward<F>(f));
      call_ = [](void* b) { (*std::launder(static_cast<T*>(b)))(); };
      // One word needing no destructor (a captured pointer) moves as a
      // word; anything else through its own mover.
      if constexpr (!std::is_trivially_copyable_v<T> || sizeof(T) > sizeof(void*))
        manage_ = [](void* dst, void* src) {
          T* from = std::launder(static_cast<T*>(src));
          if (dst) ::new (dst) T(std::move(*from));
          from->~T();
        };
    } else {
      ::new (static_cast<void*>(buf_)) T*(new T(std::forward<F>(f)));
      call_ = [](void* b) { (**std::launder(static_cast<T**>(b)))(); };
      manage_ = [](void* dst, void* src) {
        T** from = std::launder(static_cast<T**>(src));
        if (dst)
          ::new (dst) T*(*from);
        else
          delete *from;
      };
    }
  }
  EventFunc(EventFunc&& o) noexcept { Take(o); }
  EventFunc& operator=(EventFunc&& o) noexcept {
    if (this != &o) {
      Reset();
      Take(o);
    }
    return *this;
  }
  EventFunc& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  EventFunc(const EventFunc&) = delete;
  EventFunc& operator=(const EventFunc&) = delete;
  ~EventFunc() { Reset(); }
  explicit operator bool() const { return call_ != nullptr; }
  void operator()() const { call_(buf_); }
  // Whether clearing it may call anything.
  bool NeedsDestroy() const { return manage_ != nullptr; }

 private:
  friend class SubscriberTable;
  // Takes `o` over whatever this holds: for storage whose callable was
  // already destroyed or needs no destructor.
  void Adopt(EventFunc& o) noexcept { Take(o); }
  static constexpr std::size_t kSize = 32;  // a std::function, or four pointers
  static constexpr std::size_t kAlign = alignof(void*);
  void Reset() noexcept {
    if (manage_) manage_(nullptr, buf_);
    call_ = nullptr;
    manage_ = nullptr;
  }
  void Take(EventFunc& o) noexcept {
    // Just the word: a wider read of a word just stored waits for the store.
    if (o.manage_)
      o.manage_(buf_, o.buf_);
    else if (o.call_)
      std::memcpy(buf_, o.buf_, sizeof(void*));
    call_ = std::exchange(o.call_, nullptr);
    manage_ = std::exchange(o.manage_, nullptr);
  }
  alignas(kAlign) mutable unsigned char buf_[kSize];
  void (*call_)(void*) = nullptr;
  // Moves (dst set) or destroys (dst null) the callable in src; null when
  // its bytes move as they are and nothing is destroyed.
  void (*manage_)(void* dst, void* src) = nullptr;
};

struct Subscriber;

// A place of the event queue (a room, a scene, a close-up, a compound item's
// view, or "instant"): its name and its waiting entries. Places are made
// once and never forgotten, so records and running scans may point at them.
class QueuePlace {
 public:
  const std::string& name() const { return name_; }

 private:
  friend class EventQueue;
  struct Entry {
    std::uint64_t seq = 0;
    const Subscriber* s = nullptr;  // null: a hole
  };
  std::string name_;
  std::vector<Entry> entries_;
  std::size_t first_ = 0;  // entries before it are all holes
  bool holed_ = false;     // listed in the queue's holed places
};

// A record's place.
struct PlaceRef {
  QueuePlace* place = nullptr;
  operator const std::string&() const { return place->name(); }
  friend bool operator==(const PlaceRef& a, std::string_view b) { return a.place->name() == b; }
};
std::ostream& operator<<(std::ostream& os, const PlaceRef& p);

// A story-event subscriber: bound to a place (a room, a scene, a close-up or
// a compound item's view, by object name) or to none ("instant").
struct Subscriber {
  PlaceRef room;
  EventFunc func;
  Subscriber* next = nullptr;  // the name's next record, in registration order
};

class EventQueue;

// The subscribers by story-event name, each name's records in registration
// order. Records live in fixed blocks, so a record never moves while the
// queue points at it or its operation runs. clear() keeps the storage, and
// keeps the records themselves while the queue still holds or runs any.
class SubscriberTable {
 public:
  explicit SubscriberTable(const EventQueue& queue) : queue_(&queue) {}
  [[gnu::always_inline]] void Add(std::string_view name, PlaceRef place, EventFunc&& func) {
    std::uint32_t id = last_name_;
    // A step adds its records one after another: the name of the last add
    // is tried before the index.
    if (id == NameIndex::kNone || !names_.IsKey(id, name)) {
      id = names_.Insert(name);
      if (id == chains_.size()) chains_.push_back(Chain{nullptr, nullptr, ~round_});
      last_name_ = id;
      // A name kept from a table before the last clear starts empty.
      if (chains_[id].round != round_) {
        chains_[id] = Chain{nullptr, nullptr, round_};
        ++live_;
      }
    }
    if (next_ == end_) NewBlock();
    Subscriber& s = *next_++;
    ++used_;
    // Past `used_` a record's operation is destroyed or needs no destructor.
    s.room = place;
    s.func.Adopt(func);
    s.next = nullptr;
    if (s.func.NeedsDestroy()) to_destroy_.push_back(&s);
    Chain& chain = chains_[id];
    (chain.last ? chain.last->next : chain.first) = &s;
    chain.last = &s;
  }
  // The name's first record (nullptr: none); `next` leads through the rest.
  [[gnu::always_inline]] const Subscriber* Find(std::string_view name) const {
    const std::uint32_t id = names_.Find(name);
    return id == NameIndex::kNone || chains_[id].round != round_ ? nullptr : chains_[id].first;
  }
  // Names with records.
  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  void clear();

 private:
  struct Chain {
    Subscriber* first = nullptr;
    Subscriber* last = nullptr;
    std::uint32_t round = 0;  // the fill of the table it belongs to
  };
  static constexpr std::size_t kBlock = 256;
  // Names are kept over a clear (a table is filled again with the same
  // names), unless this many pile up.
  static constexpr std::size_t kKeepNames = 4096;
  void NewBlock();
  const EventQueue* queue_;
  NameIndex names_;
  std::vector<Chain> chains_;  // by name number
  std::uint32_t last_name_ = NameIndex::kNone;
  std::uint32_t round_ = 0;  // chains of other rounds are empty
  std::size_t live_ = 0;     // names with records
  std::vector<std::unique_ptr<Subscriber[]>> blocks_;
  std::size_t used_ = 0;  // records in use, from the first block on
  Subscriber* next_ = nullptr;  // the next free record, in the block that ends at end_
  Subscriber* end_ = nullptr;
  std::vector<Subscriber*> to_destroy_;  // records in use whose operation has a destructor
};

// The waiting subscribers, oldest first. Entries are the very records of the
// subscriber table; one record stands once for every time its name was queued.
//
// A scan takes matching entries out before running them. While any scan runs
// an entry that leaves only becomes a hole, and the holes are swept out when
// the outermost scan ends: so no entry moves under a running scan, and an
// outer scan never passes over entries when a nested scan (a subscriber
// firing a step) removes entries in front of its position.
//
// Entries are kept per place, each with its queueing number, so a scan walks
// only its place's entries and the instant ones, merged back into queue order.
class EventQueue {
 public:
  EventQueue();
  // The place called `room`, made when new.
  [[gnu::always_inline]] PlaceRef Place(std::string_view room) {
    // Callers pass the same few texts again and again (a module's own place
    // name): a text seen at this address is checked by its letters alone.
    Recent& r = recent_[(reinterpret_cast<std::uintptr_t>(room.data()) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    if (r.data == room.data() && r.place && r.place->name_.size() == room.size() &&
        NameIndex::Same(r.place->name_.data(), room.data(), room.size()))
      return PlaceRef{r.place};
    const std::uint32_t id = place_index_.Insert(room);
    if (id == places_.size()) NewPlace(room);
    r = Recent{room.data(), &places_[id]};
    return PlaceRef{&places_[id]};
  }
  PlaceRef Instant() { return PlaceRef{&places_.front()}; }
  void Append(const Subscriber* s);
  // Runs and removes, in queue order, the entries of `room` and the instant
  // ones, also those appended while it runs.
  void Scan(std::string_view room);
  // Waiting entries (holes not counted).
  std::size_t Size() const { return waiting_; }
  bool Empty() const { return waiting_ == 0; }
  bool Scanning() const { return running_ > 0; }
  // The waiting entries in order (a copy, for tests and tools).
  std::vector<const Subscriber*> Entries() const;
  void Clear();

 private:
  using Entry = QueuePlace::Entry;
  struct Recent {
    const char* data = nullptr;
    QueuePlace* place = nullptr;
  };
  static constexpr int kRecentBits = 7;
  static constexpr std::uint64_t kNoSeq = ~std::uint64_t{0};
  void NewPlace(std::string_view room);
  // Runs and removes the entries of `place` from `i` on that were queued
  // before `until`; returns the position after the last one looked at.
  std::size_t Run(QueuePlace& place, std::size_t i, std::uint64_t until);
  [[gnu::always_inline]] const Subscriber* Take(QueuePlace& place, std::size_t i) {
    const Subscriber* s = std::exchange(place.entries_[i].s, nullptr);
    --waiting_;
    if (i == place.first_) ++place.first_;
    if (!place.holed_) {
      place.holed_ = true;
      holed_.push_back(&place);
    }
    return s;
  }
  void Sweep();
  NameIndex place_index_;
  std::deque<QueuePlace> places_;   // by number; a deque never moves them as it grows
  std::vector<QueuePlace*> holed_;  // places with holes, swept when the outermost scan ends
  Recent recent_[std::size_t{1} << kRecentBits];
  std::uint64_t next_seq_ = 0;
  std::size_t waiting_ = 0;
  int running_ = 0;  // scans in progress (nesting depth)
};

inline void EventQueue::Append(const Subscriber* s) {
  if (!s) return;
  s->room.place->entries_.push_back(Entry{next_seq_++, s});
  ++waiting_;
}

}  // namespace game
