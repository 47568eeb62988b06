#include "app/tool/SaverCheck.h"

#include "platform/Files.h"
#include "project/Container.h"

std::string SaverProblem(const std::string& saver) {
  if (!Platform::FileExists(saver)) return "cannot read " + saver;
  if (!FindContainer(saver).Found) return saver + " carries no project";
  return {};
}
