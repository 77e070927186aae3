/*
 * Computes both expectation tables in memory and then writes them to the folder given as the only
 * argument. Generate must run first, because WriteFiles throws while the tables are empty.
 */
#include "tools/exptables/ExpectationTableGenerator.h"

#include <chrono>
#include <exception>
#include <iostream>

// zolto-exptables OUTPUT_DIR: writes exp0.bin and exp1.bin, the bots' expectation tables.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zolto-exptables OUTPUT_DIR\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        Quorvanel::Zolto::ExpectationTableGenerator generator;
        generator.Generate();
        generator.WriteFiles(argv[1]);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::cout << "zolto-exptables: wrote exp0.bin and exp1.bin to " << argv[1] << " in "
                  << elapsed.count() << " s\n";
        return 0;
    } catch (const std::exception& e) {
        // Exit code 1 means the run failed, 2 a wrong argument count.
        std::cerr << "zolto-exptables: " << e.what() << '\n';
        return 1;
    }
}
