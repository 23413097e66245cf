#pragma once

// Company pages that show a company as a business card: one block of plain lines, one
// field per line. Engines read them in split mode: the block is cut into cells at the line
// breaks and each field template names its cell.

#include <string>

#include "store/Engine.h"
#include "tools/demo/DemoCompany.h"
#include "tools/demo/PageWriter.h"

namespace qorvane::demo {

std::string BlockCompanyPage(PageEncoding encoding, const DemoCompany& company);

void ApplyBlockTemplates(store::Engine& engine);

}  // namespace qorvane::demo
