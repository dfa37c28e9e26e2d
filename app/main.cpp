// Program entry. The window is not built yet: the program says so and ends.
#include <cstdio>

int main() {
    std::puts("Vevidadido: the element runtime is built; the window is not there yet.");
    return 0;
}
