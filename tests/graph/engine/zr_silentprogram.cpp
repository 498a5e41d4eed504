// Stands in for the algebra program in tests: reads its input and never
// answers.
#include <chrono>
#include <cstdio>
#include <thread>

int main()
{
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) { }
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
