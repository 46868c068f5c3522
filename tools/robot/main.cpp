#include "tools/robot/partie_robot.h"

#include <iostream>
#include <string_view>
#include <vector>

// Plays one level with the robot player and prints one JSON line per game.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return zelvik::robot::LancerRobot(args, std::cout, std::cerr);
}
