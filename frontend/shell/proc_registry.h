// The dialog procedures: a table of 99 slots so that the dialog records can refer to a
// procedure by number. Slot 0 means "no procedure".
#pragma once

#include <array>
#include <cstdint>

namespace shell {

using DialogProc = void (*)();

class ProcRegistry {
 public:
  static constexpr int kSlots = 99;
  static constexpr std::uint32_t kReady = 0x66666666u;

  // Empties every slot and marks the table ready.
  void Init();
  // The lowest empty slot 1..99 now holding proc; 0 when all are taken (or proc is null).
  int Register(DialogProc proc);
  // Slots outside 1..99 and empty slots are ignored. On a table not yet ready these only
  // make it ready.
  void Release(int slot);
  void Call(int slot);

  bool ready() const { return sentinel_ == kReady; }
  DialogProc held(int slot) const { return InRange(slot) ? slots_[static_cast<std::size_t>(slot)] : nullptr; }

 private:
  static bool InRange(int slot) { return slot >= 1 && slot <= kSlots; }
  std::array<DialogProc, kSlots + 1> slots_{};
  std::uint32_t sentinel_ = 0;
};

// The program's registry.
ProcRegistry& Procedures();
void InitProcRegistry();
int RegisterProc(DialogProc proc);
void ReleaseProc(int slot);
void CallProc(int slot);

}  // namespace shell
