// The program's one in-place heapsort into ascending key order, with companion arrays
// permuted along. The order it leaves equal keys in is part of the analyses' output, so
// every form takes exactly the same steps.
#pragma once

#include <cstdint>
#include <span>
#include <tuple>

namespace kimbo {

// Entries 1..n of the key and the companions (element k-1 of each span). n below 2 leaves
// them unchanged. Only a strictly larger key moves an entry.
template <class Key, class... Companion>
void HeapSortKeyed(int n, std::span<Key> key, std::span<Companion>... companion) {
  if (n < 2) return;
  auto at = [](int k) { return static_cast<std::size_t>(k - 1); };
  Key t{};
  std::tuple<Companion...> held{};
  auto hold = [&](int k) {
    t = key[at(k)];
    held = std::tuple<Companion...>(companion[at(k)]...);
  };
  auto put = [&](int k) {
    key[at(k)] = t;
    std::apply([&](const Companion&... v) { ((companion[at(k)] = v), ...); }, held);
  };
  auto copy = [&](int to, int from) {
    key[at(to)] = key[at(from)];
    ((companion[at(to)] = companion[at(from)]), ...);
  };
  int l = n / 2 + 1, r = n;
  for (;;) {
    if (l > 1) {
      --l;
      hold(l);
    } else {
      hold(r);
      copy(r, 1);
      if (--r == 1) {
        put(1);
        return;
      }
    }
    int i = l, j = 2 * l;
    while (j <= r) {
      if (j < r && key[at(j)] < key[at(j + 1)]) ++j;
      if (t < key[at(j)]) {
        copy(i, j);
        i = j;
        j = 2 * j;
      } else {
        j = r + 1;
      }
    }
    put(i);
  }
}

inline void HeapSortReal(int n, std::span<float> key) { HeapSortKeyed(n, key); }
inline void HeapSortReal1(int n, std::span<float> key, std::span<float> a) { HeapSortKeyed(n, key, a); }
inline void HeapSortInt3(int n, std::span<std::int32_t> key, std::span<float> a, std::span<float> b,
                         std::span<float> c) {
  HeapSortKeyed(n, key, a, b, c);
}

}  // namespace kimbo
