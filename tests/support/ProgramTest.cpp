#include "ProgramTest.h"

namespace testing {

void ProgramTest::setUp(const std::function<void(Sql &)> &fill, With with)
{
    stop();
    if (with.boxes && !boxes)
        boxes = std::make_unique<Boxes>();
    env = startProgramOn(fill);
    if (with.sql)
        sql = std::make_unique<Sql>(env->databaseFile());
}

void ProgramTest::tearDown()
{
    stop();
    // Everything is freed before the check, which ends the function when it fails.
    const bool answered = !boxes || boxes->allAnswered();
    boxes.reset();
    env.reset();
    QVERIFY2(answered, "a box that was expected did not come");
}

void ProgramTest::stop()
{
    clearModalScripts();   // a script must not outlive its window
    sql.reset();
    stopProgram();
}

} // namespace testing
