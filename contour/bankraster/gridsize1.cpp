/*
 * Sizes the six grids from the parameter block's nx and ny; a failed allocation throws
 * std::bad_alloc.
 */
#include "gridsize1.h"

#include <new>

namespace bankraster {

void RestartState::allocate() {
  for (Grid<double>* g : {&s0, &RanField, &Y, &Z, &Area})
    if (!g->allocate(1, nx(), 1, ny())) throw std::bad_alloc();
  if (!Direct.allocate(1, nx(), 1, ny())) throw std::bad_alloc();
}

}  // namespace bankraster
