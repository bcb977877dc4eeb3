#pragma once
// The set-up that the suites driving the program share: each test runs the program
// on a fresh database of its own, and leaves nothing behind for the next test.
#include "TestSupport.h"

#include <QObject>
#include <functional>
#include <memory>

namespace testing {

// A suite derives from it, calls setUp in init (or in a test that needs data of its
// own) and tearDown in cleanup, and reaches the environment, its own connection and
// the expected boxes as env, sql and boxes.
class ProgramTest : public QObject {
protected:
    // What setUp gives besides the program.
    struct With {
        bool sql = false;     // a connection of the test's own, opened once the program runs
        bool boxes = false;   // a Boxes for the whole test, checked by tearDown; a test that
                              // starts the program again keeps it
    };

    // A fresh environment whose database fill has filled (an empty fill leaves the
    // delivered rows), the program started on it. A test that needs data of its own
    // calls it again: the program running then is stopped first, with its modal scripts.
    void setUp(const std::function<void(Sql &)> &fill, With with);
    void setUp(const std::function<void(Sql &)> &fill = {}) { setUp(fill, With{}); }
    // Drops the modal scripts and hook, stops the program and frees the environment;
    // then fails the test when a box that boxes expected did not come.
    void tearDown();

    std::unique_ptr<Environment> env;
    std::unique_ptr<Sql> sql;
    std::unique_ptr<Boxes> boxes;

private:
    void stop();
};

} // namespace testing
