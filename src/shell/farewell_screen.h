#pragma once

namespace minas {

void showFarewell();

}  // namespace minas
