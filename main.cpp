/*
 * Starts the program with the BEKIRA startup window, named by argv[0].
 */
#include "platform/program.h"
#include "ui/bekira.h"

int main(int /*argc*/, char* argv[])
{
    return StartProgram<BEKIRA>(argv[0]);
}
