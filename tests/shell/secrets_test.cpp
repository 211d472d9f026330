#include "shell/secrets.h"

#include <gtest/gtest.h>

namespace {

// The iteration count a digest was made with, as it records it.
int iterationsOf(const QString& digest) { return digest.section('$', 2, 2).toInt(); }

// The tests lower the count of new digests through their one hook; the
// program keeps its full count, and a digest verifies whatever its count.
TEST(Secrets, TestsLowerTheCountOnlyThroughTheHook) {
    EXPECT_GE(shell::kSecretIterations, 20000);
    EXPECT_LT(shell::secretIterations(), shell::kSecretIterations);   // set by the tests' main
    EXPECT_EQ(iterationsOf(shell::hashSecret("Maison")), shell::secretIterations());

    const int lowered = shell::secretIterations();
    shell::setSecretIterationsForTests(shell::kSecretIterations);
    const QString full = shell::hashSecret("Maison");
    shell::setSecretIterationsForTests(lowered);
    EXPECT_EQ(iterationsOf(full), shell::kSecretIterations);
    EXPECT_TRUE(shell::verifySecret("Maison", full));
    EXPECT_FALSE(shell::verifySecret("maison", full));
    EXPECT_TRUE(shell::verifySecret("Maison", shell::hashSecret("Maison")));
}

} // namespace
