#ifndef VYK_SURFACE_PRODUCT_H
#define VYK_SURFACE_PRODUCT_H

#include "core/File.h"

#include <sys/types.h>

namespace VYK {

// One entry of the ingester's products file: which products it selects (a heading pattern or
// "else"), what it does with them (write, append, pipe into a command) and where (a name
// template with time and heading escapes), with the outputs of the product being filed.
class Product {
public:
    static constexpr int PATTERN_SIZE = 40;
    static constexpr int CONTROL_SIZE = 10;
    static constexpr int FILE_SIZE = 250;
    static constexpr int HEADER_SIZE = 100;
    enum Action { NONE = 0, WRITE = 1, APPEND = 2, PIPE = 3, FILE_ONLY = 4, RUN = 5, EXCLUDE = 6 };

    char pattern[PATTERN_SIZE];
    char control[CONTROL_SIZE];
    int action;
    char fileTemplate[FILE_SIZE]; // for a pipe, the command
    char headerTemplate[HEADER_SIZE];
    char filename[FILE_SIZE];
    int raw;
    int binary;
    int selected; // 1 by its pattern, 2 as the "else" entry
    int unique;
    int panMask;
    int offset; // seconds before now of the time the names are built for
    long long start;
    File output;
    File header;

    Product();
    ~Product();
    Product(Product const&) = delete;
    Product& operator=(Product const&) = delete;

    int init();
    // Flags (R, B, U, P digits), the action, an optional offset in minutes; 1.
    int setControl(char const* word);
    // One line of the products file after its pattern and control words.
    int setRest(char const* rest);
    int print() const;

    // Runs argv[0] with the argument vector, no shell between, and writes into its standard
    // input. 1 when it started.
    int openPipe(char* const* argv);
    bool isOpen() const;
    int write(unsigned char const* p, int n);
    long long position(); // bytes into the output
    // Ends the output of the product (the file flushed and closed, the pipe's command waited
    // for) and keeps the header index open; 1 when every byte reached the output and a pipe's
    // command ended with status 0.
    int finishOutput();
    int closeOutput();

private:
    bool failed; // a write fell short
    int pipeFd;
    pid_t child;
    long long written; // bytes sent into the pipe
};

} // namespace VYK

#endif
