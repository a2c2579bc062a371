#ifndef VYK_CORE_PROCESSORS_H
#define VYK_CORE_PROCESSORS_H

namespace VYK {

// How many processors the work of this process can spread over.
class Processors {
public:
    // The processors this process may run on: a container or a processor set (taskset) may
    // hold it to fewer than the machine has, and threads beyond them would only take turns.
    // At least 1.
    static int held();
};

} // namespace VYK

#endif
