#pragma once

// Company pages laid out as definition lists, one block per company, so one page can list
// several companies (a group's member companies), and the field templates that read them.

#include <span>
#include <string>
#include <string_view>

#include "store/Engine.h"
#include "tools/demo/DemoCompany.h"
#include "tools/demo/PageWriter.h"

namespace qorvane::demo {

// Every block shows every field (an empty one as an empty value), so the k-th match of each
// template belongs to the k-th company.
std::string DefinitionCompanyPage(PageEncoding encoding, std::string_view title,
                                  std::span<const DemoCompany> companies);

void ApplyDefinitionTemplates(store::Engine& engine);

}  // namespace qorvane::demo
