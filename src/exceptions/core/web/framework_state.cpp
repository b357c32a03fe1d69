#include "exceptions/core/web/framework_state.h"

FrameworkState& Framework() {
  static FrameworkState state;
  return state;
}
