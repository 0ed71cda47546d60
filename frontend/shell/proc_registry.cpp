#include "proc_registry.h"

namespace shell {

void ProcRegistry::Init() {
  slots_.fill(nullptr);
  sentinel_ = kReady;
}

int ProcRegistry::Register(DialogProc proc) {
  if (!ready()) Init();
  // A null procedure would leave its slot looking empty for the next caller.
  if (proc == nullptr) return 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    DialogProc& entry = slots_[static_cast<std::size_t>(slot)];
    if (entry == nullptr) {
      entry = proc;
      return slot;
    }
  }
  return 0;
}

void ProcRegistry::Release(int slot) {
  if (!ready()) {
    Init();
    return;
  }
  if (InRange(slot)) slots_[static_cast<std::size_t>(slot)] = nullptr;
}

void ProcRegistry::Call(int slot) {
  if (!ready()) {
    Init();
    return;
  }
  // Taken by value: the procedure may release or reuse its own slot while it runs.
  const DialogProc proc = held(slot);
  if (proc != nullptr) proc();
}

namespace {
ProcRegistry program_registry;
}

ProcRegistry& Procedures() { return program_registry; }
void InitProcRegistry() { program_registry.Init(); }
int RegisterProc(DialogProc proc) { return program_registry.Register(proc); }
void ReleaseProc(int slot) { program_registry.Release(slot); }
void CallProc(int slot) { program_registry.Call(slot); }

}  // namespace shell
