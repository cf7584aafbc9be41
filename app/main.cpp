#include <cstdio>

int main() {
    std::puts("Pairlink");
    return 0;
}
