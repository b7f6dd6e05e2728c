# cmake -DSOURCE_DIR=<root> -DWORK_DIR=<folder> -DCASE=<case> -P ca_bundle_test.cmake
# Reads a CA bundle as the build does. Cases:
#   mixed:   comments, a key and two certificates (one with CRLF line ends):
#            only the certificates are taken, line by line, in order
#   no-cert: a bundle holding only a key stops with a clear message
#   missing: a bundle that does not exist stops with a clear message
#   none:    no bundle gives the empty text
include(${SOURCE_DIR}/cmake/VantuTargets.cmake)

set(first "-----BEGIN CERTIFICATE-----\nMIIBljCCATugAwIBAgIU\nQVVUAP59vRSB==\n-----END CERTIFICATE-----")
set(second "-----BEGIN CERTIFICATE-----\r\nSECONDabc+/\r\n-----END CERTIFICATE-----")
set(key "-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49\n-----END PRIVATE KEY-----")
file(MAKE_DIRECTORY ${WORK_DIR})
set(bundle ${WORK_DIR}/${CASE}.pem)

if(CASE STREQUAL "mixed")
    file(WRITE ${bundle} "# the \"update\" CA\n${first}\n${key}\nsubject=\\x\n${second}\r\n")
    vantu_ca_certificates(literal ${bundle} test)
    set(expected "\n        \"-----BEGIN CERTIFICATE-----\\n\"\n        \"MIIBljCCATugAwIBAgIU\\n\"\n        \"QVVUAP59vRSB==\\n\"\n        \"-----END CERTIFICATE-----\\n\"\n        \"-----BEGIN CERTIFICATE-----\\n\"\n        \"SECONDabc+/\\n\"\n        \"-----END CERTIFICATE-----\\n\"")
    if(NOT literal STREQUAL expected)
        message(FATAL_ERROR "got:\n${literal}\nexpected:\n${expected}")
    endif()
elseif(CASE STREQUAL "no-cert")
    file(WRITE ${bundle} "${key}\n")
    vantu_ca_certificates(literal ${bundle} test)
elseif(CASE STREQUAL "missing")
    vantu_ca_certificates(literal ${WORK_DIR}/nothing-here.pem test)
elseif(CASE STREQUAL "none")
    vantu_ca_certificates(literal "" test)
    if(NOT literal STREQUAL "\"\"")
        message(FATAL_ERROR "got: ${literal}")
    endif()
endif()
message(STATUS "read")
