# Writes FILE.sum, the checksum of the precompiled test header FILE, which
# ccache reads in place of hashing the whole header for every test file.
file(SHA1 ${FILE} checksum)
file(WRITE ${FILE}.sum "${checksum}\n")
