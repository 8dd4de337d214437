// A queue of a fixed capacity in an array of its own, oldest first: what
// the key queue and the mouse queue keep their entries in.
#pragma once

namespace minas {

template <typename T, int N>
struct RingBuffer {
  static constexpr int CAPACITY = N;
  T items[N] = {};
  int head = 0;  // the oldest entry's index
  int count = 0;

  bool empty() const { return count == 0; }
  int size() const { return count; }
  // False, the buffer left as it was, when it is full.
  bool push(const T& item) {
    if (count == N) return false;
    items[(head + count) % N] = item;
    ++count;
    return true;
  }
  // The oldest entry, taken out; T{} when there is none.
  T pop() {
    if (count == 0) return T{};
    const T item = items[head];
    head = (head + 1) % N;
    --count;
    return item;
  }
  // The oldest and the newest entry, where they are: only when not empty.
  const T& front() const { return items[head]; }
  T& back() { return items[(head + count - 1) % N]; }
  void clear() { head = count = 0; }
};

}  // namespace minas
