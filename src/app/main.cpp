/*
 * Runs the front end on standard input and output, returning its result.
 */
#include <iostream>

#include "app/frontend.h"
#include "game/register.h"

int main(int argc, char** argv) {
  return app::RunFrontEnd(argc, argv, game::RegisterAll, std::cin, std::cout, app::Ending::kExitProcess);
}
