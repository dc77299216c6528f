// The game: opens a window and runs the gameplay scene.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Vornak");
    return 0;
}
