// The game with no window, sound or network device: demos, soak runs and tests.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("Vornak headless");
    return 0;
}
