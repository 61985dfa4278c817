#include <cstdio>
int main() { std::puts("no benchmarks yet"); }
