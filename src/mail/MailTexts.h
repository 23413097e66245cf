#pragma once

// The mail messages the send dialog and the headless command share.

#include <string>

namespace qorvane::mail {

inline constexpr const char* kNoRecordEmail = "当前公司没有电子邮件信息";
inline constexpr const char* kBadSender = "发件人地址格式不正确";
inline constexpr const char* kBadRecipient = "收件人地址格式不正确";
inline constexpr const char* kSentText = "发送完成！";
inline constexpr const char* kConnectedText = "连接邮件服务器成功!";
// The reasons given when the chosen account has no server.
inline constexpr const char* kNoSystemMailbox =
    "本软件没有设置系统自带的邮箱账号，请在邮箱设置中选择使用自己设置的邮箱账号。";
inline constexpr const char* kNoOwnServer = "请先在邮箱设置中填写邮箱服务器。";

// "连接失败，错误信息：" and the error's text.
inline std::string ConnectFailedText(const std::string& error) {
  return "连接失败，错误信息：" + error;
}

// "发送失败！", a carriage return, "失败原因：" and the reason.
inline std::string SendFailedText(const std::string& reason) {
  return "发送失败！\r失败原因：" + reason;
}

// "附件" + path + "不存在，请确认选择正确的邮件附件！"
inline std::string MissingAttachmentText(const std::string& path) {
  return "附件" + path + "不存在，请确认选择正确的邮件附件！";
}

}  // namespace qorvane::mail
