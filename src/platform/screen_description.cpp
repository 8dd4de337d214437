#include "platform/screen_description.h"

namespace minas {

namespace {
std::string_view described;
}  // namespace

void describeScreen(std::string_view words) { described = words; }

std::string_view screenDescription() { return described; }

}  // namespace minas
