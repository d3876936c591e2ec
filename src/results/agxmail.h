#pragma once

#include "results/agxsubmission.h"

class TMAPIMail;

namespace results {

// Fills the mail component for AGX: the results address, subject, body, sender and the
// files in their order.
void fillResultsMail(TMAPIMail& mail, const MailSender& sender, const ShowDays& days, const SubmissionFiles& files);

} // namespace results
