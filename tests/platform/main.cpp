#include <QCoreApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    // OpenAL mixes into its output-less device, so the sound tests need no sound card and
    // never play through a developer's speakers. It reads this before its first use.
    qputenv("ALSOFT_DRIVERS", "null");
    // The bus tests need an application object for their event loop.
    QCoreApplication application(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
