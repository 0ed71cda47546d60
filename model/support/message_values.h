// Messages with values: a leading text and value, then up to nine (text, value) pairs,
// glued into one line and reported through Message. Call as
//   MessageI(level, "text1", v1, "text2", v2, ..., "textk")   // a last text may stand alone
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace support {

struct MsgValue {
  enum class Kind { Int, Real32, Real64 } kind = Kind::Int;
  long long i = 0;
  double x = 0.0;
};
struct MsgPair {
  std::string_view text;
  std::optional<MsgValue> value;
};

enum class MsgFamily { I, R, D, Other20, Other50 };

// The common builder behind every member; family decides field width and settings.
void MessageValues(int level, MsgFamily family, std::span<const MsgPair> pairs);

namespace detail {
inline MsgValue as_int(long long v) { return {MsgValue::Kind::Int, v, 0.0}; }
inline MsgValue as_r4(double v) { return {MsgValue::Kind::Real32, 0, static_cast<double>(static_cast<float>(v))}; }
inline MsgValue as_r8(double v) { return {MsgValue::Kind::Real64, 0, v}; }

// kinds: per position (0-based pair index) which conversion applies.
template <class KindOf, class... A>
void collect(MsgPair* out, int& n, KindOf kind_of, A&&... args);

template <class KindOf>
void collect(MsgPair*, int&, KindOf) {}
template <class KindOf, class T>
void collect(MsgPair* out, int& n, KindOf, T&& text) {
  out[n].text = std::string_view(text);
  ++n;
}
template <class KindOf, class T, class V, class... Rest>
void collect(MsgPair* out, int& n, KindOf kind_of, T&& text, V&& value, Rest&&... rest) {
  out[n].text = std::string_view(text);
  out[n].value = kind_of(n, value);
  ++n;
  collect(out, n, kind_of, std::forward<Rest>(rest)...);
}

template <class KindOf, class... A>
void send(int level, MsgFamily fam, KindOf kind_of, std::string_view t1, A&&... rest) {
  static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 19, "text1, value1 and at most nine more pairs");
  MsgPair pairs[10];
  int n = 0;
  collect(pairs, n, kind_of, t1, std::forward<A>(rest)...);
  MessageValues(level, fam, std::span<const MsgPair>(pairs, static_cast<std::size_t>(n)));
}

// Value kinds by position for each member.
struct AllInt { template <class V> MsgValue operator()(int, const V& v) const { return as_int(static_cast<long long>(v)); } };
struct AllR4 { template <class V> MsgValue operator()(int, const V& v) const { return as_r4(static_cast<double>(v)); } };
struct AllR8 { template <class V> MsgValue operator()(int, const V& v) const { return as_r8(static_cast<double>(v)); } };
template <int NInts, bool Double>
struct IntsThenReals {
  template <class V> MsgValue operator()(int k, const V& v) const {
    if (k < NInts) return as_int(static_cast<long long>(v));
    return Double ? as_r8(static_cast<double>(v)) : as_r4(static_cast<double>(v));
  }
};
template <bool Double>
struct RealIntIntReals {
  template <class V> MsgValue operator()(int k, const V& v) const {
    if (k == 1 || k == 2) return as_int(static_cast<long long>(v));
    return Double ? as_r8(static_cast<double>(v)) : as_r4(static_cast<double>(v));
  }
};
}  // namespace detail

template <class... A> void MessageI(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::I, detail::AllInt{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageR(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::R, detail::AllR4{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageD(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::D, detail::AllR8{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageIR(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::Other20, detail::IntsThenReals<1, false>{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageID(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::Other50, detail::IntsThenReals<1, true>{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageIIR(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::Other20, detail::IntsThenReals<2, false>{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageIID(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::Other50, detail::IntsThenReals<2, true>{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageRIIR(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::Other20, detail::RealIntIntReals<false>{}, t1, std::forward<A>(r)...); }
template <class... A> void MessageDIID(int level, std::string_view t1, A&&... r) { detail::send(level, MsgFamily::Other50, detail::RealIntIntReals<true>{}, t1, std::forward<A>(r)...); }

// Settings: key 1 value width, key 4 decimals; keys 2 and 3 accepted and ignored.
void MESSAGESETI(int key, int value);
void MESSAGEGETI(int key, int& value);
// Both settings back to 0 (free form), as at program start.
void ResetMessageSettings();

}  // namespace support
