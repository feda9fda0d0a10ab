/*
 * Prints a captured exception's message to standard error, or a fixed text for one not derived
 * from std::exception; a null pointer prints nothing.
 */
#include "tk/core/Exceptions.h"

#include <iostream>

namespace tk {

void ReportExceptionToStderr(const std::exception_ptr& error) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "Exception: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "Exception: Unknown exception" << std::endl;
  }
}

}  // namespace tk
