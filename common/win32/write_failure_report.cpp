#include "common/win32/write_failure_report.h"

#include "common/exchange_file.h"
#include "common/win32/self_closing_box.h"

namespace tolmira {

std::string WriteFailureText(const std::string& program, const std::string& path, DWORD error,
                             const std::string& lost) {
    return program + " cannot write the exchange file\n" + path + "\n(" + SystemErrorText(error) +
           ").\n\nThe host no longer learns " + lost +
           ". Make sure the file is not read-only, that no other program holds it open and that its disk "
           "has room. " + program + " goes on trying with every write and ends with exit code " +
           std::to_string(kExitExchangeFileUnwritable) + ".";
}

}  // namespace tolmira
