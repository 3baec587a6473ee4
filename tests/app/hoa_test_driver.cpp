// `hoa` with the front end's test game in place of the real one, so that
// play-through scripts can exercise the front end before the game exists.
#include <iostream>

#include "app/frontend.h"
#include "test_game.h"

int main(int argc, char** argv) { return app::RunFrontEnd(argc, argv, demo::RegisterAll, std::cin, std::cout); }
