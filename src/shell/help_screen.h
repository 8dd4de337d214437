#pragma once

namespace minas {

void showHelp();

}  // namespace minas
