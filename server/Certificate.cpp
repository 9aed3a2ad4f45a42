/*
 * Makes a key and a self-signed certificate when a folder lacks either, and checks that the pair
 * can be read and belongs together. InFolder runs that check on new files as well as old ones.
 * Failures of OpenSSL become exceptions through Own, which also frees its objects, and through
 * Check.
 */
#include "server/Certificate.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

#include "base/Files.h"

namespace {

constexpr long DAY = 24 * 60 * 60;
// This is 946,080,000 seconds, which still fits a long of 32 bits.
constexpr long LIFETIME = 30 * 365 * DAY;

template <auto FREE, class T>
auto Own(T* object) {
    if (!object) throw std::runtime_error("the certificate could not be made");
    return std::unique_ptr<T, decltype([](T* each) { FREE(each); })>(object);
}

// Success isn't always 1: X509_sign returns the signature's length, so only 0 and less count as
// failure.
void Check(int status) {
    if (status <= 0) throw std::runtime_error("the certificate could not be made");
}

void WritePem(const std::filesystem::path& file, const auto& write) {
    // The text is built in memory first, so a failed encoding leaves the file as it was. `data`
    // points into this BIO's buffer, which has to live until WriteFile is done.
    const auto memory = Own<BIO_free>(BIO_new(BIO_s_mem()));
    Check(write(memory.get()));
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    if (!WriteFile(file, {data, static_cast<size_t>(size)}))
        throw std::runtime_error(file.string() + ": cannot be written");
}

void Create(const Certificate& files) {
    const auto key = Own<EVP_PKEY_free>(EVP_EC_gen("P-256"));
    const auto x509 = Own<X509_free>(X509_new());

    // This points into the certificate and is freed with it, so Own must not take it.
    X509_NAME* name = X509_get_subject_name(x509.get());
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("Vorpa local server"), -1, -1, 0));
    // The call copies the name, so the entry has to be in it by now. Issuer and subject are equal
    // because the certificate is signed with its own key.
    Check(X509_set_issuer_name(x509.get(), name));
    Check(X509_set_version(x509.get(), X509_VERSION_3));
    Check(ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1));
    // Starting a day back lets a client whose clock is some hours behind accept it.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -DAY);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), LIFETIME);
    Check(X509_set_pubkey(x509.get(), key.get()));

    const auto hosts = Own<X509_EXTENSION_free>(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"));
    Check(X509_add_ext(x509.get(), hosts.get(), -1));
    // The signature covers the fields set above, so a change after this line would make it
    // invalid.
    Check(X509_sign(x509.get(), key.get(), EVP_sha256()));

    // The certificate comes last: once it is there, so is its key.
    WritePem(files.key_file,
             [&](BIO* out) { return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    WritePem(files.certificate_file, [&](BIO* out) { return PEM_write_bio_X509(out, x509.get()); });
}

/// Our key has no password, so a file that asks for one is no key of ours; nobody is there to type it.
int NO_PASSWORD(char*, int, int, void*) {
    return 0;
}

std::runtime_error Damaged(const std::filesystem::path& file) {
    return std::runtime_error(file.string() + ": is damaged; delete it to get a new one");
}

void CheckFiles(const Certificate& files) {
    const auto read = [](const std::filesystem::path& file, const auto& parse) {
        const std::optional<Bytes> text = ReadFile(file);
        if (!text) throw std::runtime_error(file.string() + ": cannot be read");
        // The BIO reads from `text` without copying it, so the parsing has to finish before this
        // lambda returns.
        const auto memory = Own<BIO_free>(BIO_new_mem_buf(text->data(), static_cast<int>(text->size())));
        return parse(memory.get());
    };
    X509* const certificate =
        read(files.certificate_file, [](BIO* in) { return PEM_read_bio_X509(in, nullptr, NO_PASSWORD, nullptr); });
    // Tested before Own takes it, since Own's error wouldn't name the file.
    if (!certificate) throw Damaged(files.certificate_file);
    const auto owned_certificate = Own<X509_free>(certificate);
    EVP_PKEY* const key =
        read(files.key_file, [](BIO* in) { return PEM_read_bio_PrivateKey(in, nullptr, NO_PASSWORD, nullptr); });
    if (!key) throw Damaged(files.key_file);
    const auto owned_key = Own<EVP_PKEY_free>(key);
    // A key of its own, but not the certificate's, is as good as damaged: the other half of the pair is gone.
    if (X509_check_private_key(certificate, key) != 1) throw Damaged(files.key_file);
}

} // namespace

Certificate Certificate::InFolder(const std::filesystem::path& folder) {
    const std::filesystem::path secrets = folder / "private";
    MakePrivateFolder(secrets);

    const Certificate files{folder / "certificate.pem", secrets / "key.pem"};
    // If one file is missing, both are made anew and the other is overwritten, since a new key
    // wouldn't match an old certificate.
    if (!exists(files.certificate_file) || !exists(files.key_file)) Create(files);
    CheckFiles(files);
    return files;
}
