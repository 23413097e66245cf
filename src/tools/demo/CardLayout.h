#pragma once

// Company pages of a newer UTF-8 directory: a card with a list of labelled items, read by
// field templates in the literal start/end form.

#include <string>

#include "store/Engine.h"
#include "tools/demo/DemoCompany.h"
#include "tools/demo/PageWriter.h"

namespace qorvane::demo {

std::string CardCompanyPage(PageEncoding encoding, const DemoCompany& company);

void ApplyCardTemplates(store::Engine& engine);

}  // namespace qorvane::demo
